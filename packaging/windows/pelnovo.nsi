; SPDX-FileCopyrightText: 2026 The Pelnovo developers
;
; SPDX-License-Identifier: GPL-3.0-or-later

; The Windows installer. scripts/windows.sh makes it from the portable folder it packs:
;   makensis -DVERSION=0.1 -DSTAGE=folder -DOUTFILE=setup.exe -DFILES=files.nsh pelnovo.nsi
; FILES lists the folder's files for the install and, in reverse, for the uninstall, so that the
; uninstaller removes what it put there and nothing else of a folder the user chose.
; Silent: setup.exe /S, with /ADDTOPATH to put pelnovo-cli on PATH as well.

; A 64-bit installer for a 64-bit program: it also runs where Windows (or Wine) has no 32-bit
; subsystem.
Target amd64-unicode
SetCompressor /SOLID lzma
!include MUI2.nsh
!include x64.nsh
!include FileFunc.nsh
!include LogicLib.nsh
!include WinMessages.nsh

!define PRODUCT "Pelnovo"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Pelnovo"
!define ENVIRONMENT_KEY "SYSTEM\CurrentControlSet\Control\Session Manager\Environment"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel admin
ManifestDPIAware true
BrandingText "${PRODUCT} ${VERSION}"

!define MUI_ICON "${STAGE}/pelnovo.ico"
!define MUI_UNICON "${STAGE}/pelnovo.ico"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\pelnovo.exe"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${STAGE}/LICENSE.txt"
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The first language is the one for a system whose language is neither.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Russian"

LangString ProgramSection ${LANG_ENGLISH} "Pelnovo, the demo and pelnovo-cli"
LangString ProgramSection ${LANG_RUSSIAN} "Pelnovo, демонстрация и pelnovo-cli"
LangString PathSection ${LANG_ENGLISH} "Put pelnovo-cli on PATH"
LangString PathSection ${LANG_RUSSIAN} "Добавить pelnovo-cli в PATH"
!define DEMO_ENGLISH "Pelnovo demo"
!define DEMO_RUSSIAN "Pelnovo (демонстрация)"
LangString DemoName ${LANG_ENGLISH} "${DEMO_ENGLISH}"
LangString DemoName ${LANG_RUSSIAN} "${DEMO_RUSSIAN}"
LangString PathTooLong ${LANG_ENGLISH} "PATH is too long to be changed safely here; add $INSTDIR to it by hand."
LangString PathTooLong ${LANG_RUSSIAN} "PATH слишком длинный, чтобы изменить его без риска; добавьте $INSTDIR в него вручную."

Section "!$(ProgramSection)" SectionProgram
  SectionIn RO
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  !include "${FILES}"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateDirectory "$SMPROGRAMS\${PRODUCT}"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}\Pelnovo.lnk" "$INSTDIR\pelnovo.exe" "" \
    "$INSTDIR\pelnovo.ico"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}\$(DemoName).lnk" "$INSTDIR\pelnovo-demo.exe" "" \
    "$INSTDIR\pelnovo.ico"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "The Pelnovo developers"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\pelnovo.ico"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section /o "$(PathSection)" SectionPath
  ReadRegStr $0 HKLM "${ENVIRONMENT_KEY}" "Path"
  ; NSIS strings end at NSIS_MAX_STRLEN: a longer PATH would come back cut, and writing it
  ; would lose the rest of the user's PATH.
  StrLen $1 $0
  StrLen $2 "$INSTDIR"
  IntOp $1 $1 + $2
  ${If} $1 >= 1000
    MessageBox MB_OK|MB_ICONEXCLAMATION "$(PathTooLong)" /SD IDOK
    Return
  ${EndIf}
  ${If} $0 == ""
    StrCpy $0 "$INSTDIR"
  ${Else}
    StrCpy $0 "$0;$INSTDIR"
  ${EndIf}
  WriteRegExpandStr HKLM "${ENVIRONMENT_KEY}" "Path" $0
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "AddedToPath" 1
  SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=5000
SectionEnd

Function .onInit
  ${IfNot} ${RunningX64}
    MessageBox MB_OK|MB_ICONSTOP "Pelnovo needs 64-bit Windows 10 or 11." /SD IDOK
    Abort
  ${EndIf}
  SetRegView 64
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/ADDTOPATH" $1
  ${IfNot} ${Errors}
    SectionSetFlags ${SectionPath} ${SF_SELECTED}
  ${EndIf}
FunctionEnd

; Removes one ";dir" (or a lone "dir") from PATH: $0 the PATH, $1 the folder; the result in $0.
Function un.RemoveFromPath
  StrCpy $2 ""      ; what is kept
  StrCpy $3 $0      ; what is left to look at
  loop:
    ${If} $3 == ""
      Goto done
    ${EndIf}
    StrCpy $4 ""    ; the next entry
    entry:
      StrCpy $5 $3 1
      StrCpy $3 $3 "" 1
      ${If} $5 == ";"
      ${OrIf} $5 == ""
        Goto entry_done
      ${EndIf}
      StrCpy $4 "$4$5"
      Goto entry
    entry_done:
    ${If} $4 != $1
    ${AndIf} $4 != ""
      ${If} $2 == ""
        StrCpy $2 $4
      ${Else}
        StrCpy $2 "$2;$4"
      ${EndIf}
    ${EndIf}
    Goto loop
  done:
  StrCpy $0 $2
FunctionEnd

Section "Uninstall"
  SetShellVarContext all
  SetRegView 64
  ReadRegDWORD $0 HKLM "${UNINSTALL_KEY}" "AddedToPath"
  ${If} $0 == 1
    ReadRegStr $0 HKLM "${ENVIRONMENT_KEY}" "Path"
    StrCpy $1 "$INSTDIR"
    Call un.RemoveFromPath
    WriteRegExpandStr HKLM "${ENVIRONMENT_KEY}" "Path" $0
    SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=5000
  ${EndIf}

  Delete "$SMPROGRAMS\${PRODUCT}\Pelnovo.lnk"
  ; Under either name: the uninstaller may not run in the language the installer did.
  Delete "$SMPROGRAMS\${PRODUCT}\${DEMO_ENGLISH}.lnk"
  Delete "$SMPROGRAMS\${PRODUCT}\${DEMO_RUSSIAN}.lnk"
  RMDir "$SMPROGRAMS\${PRODUCT}"

  !define UNINSTALLING
  !include "${FILES}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"

  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  ; The window's remembered folders, in the uninstalling user's part of the registry.
  DeleteRegKey HKCU "Software\pelnovo"
SectionEnd
