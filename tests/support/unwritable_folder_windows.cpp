// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <windows.h>
// After windows.h, which they need.
#include <aclapi.h>
#include <sddl.h>

#include <QDir>
#include <cerrno>
#include <system_error>

#include "unwritable_folder.h"

namespace {

// Keeps new entries out of a folder by adding a deny entry to its access list. The constructor
// first saves the list as text, then builds a new list from the current one, applies it and tries
// to make a subfolder. The destructor turns the saved text back into a list and applies that, but
// only if the lock was set.
const wchar_t* wide(const QString& text) { return reinterpret_cast<const wchar_t*>(text.utf16()); }

std::string lastError() { return qt_error_string(int(GetLastError())).toStdString(); }

// The folder's access list in its text form, to put back as it was.
std::string accessListText(const QString& path) {
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  // On success the system allocates the descriptor, which must be released with LocalFree.
  if (GetNamedSecurityInfoW(wide(path), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                            nullptr, nullptr, &descriptor) != ERROR_SUCCESS)
    return {};
  wchar_t* text = nullptr;
  std::string saved;
  // If the conversion fails, the result stays empty, which the constructor takes as a reason not
  // to lock.
  if (ConvertSecurityDescriptorToStringSecurityDescriptorW(
          descriptor, SDDL_REVISION_1, DACL_SECURITY_INFORMATION, &text, nullptr)) {
    saved = QString::fromWCharArray(text).toStdString();
    LocalFree(text);
  }
  LocalFree(descriptor);
  return saved;
}

bool setAccessList(const QString& path, PACL list) {
  return SetNamedSecurityInfoW(const_cast<wchar_t*>(wide(path)), SE_FILE_OBJECT,
                               DACL_SECURITY_INFORMATION, nullptr, nullptr, list,
                               nullptr) == ERROR_SUCCESS;
}

}  // namespace

// A folder the user may not write is one whose access list denies them new entries; the
// read-only attribute means nothing on a folder.
UnwritableFolder::UnwritableFolder(const QString& path)
    : path_(path), saved_(accessListText(path)) {
  PACL current = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  // Without a saved list the lock could not be undone, so the folder is left untouched. The list
  // in current points into the descriptor, which therefore has to outlive the merge below.
  if (saved_.empty() ||
      GetNamedSecurityInfoW(wide(path), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                            &current, nullptr, &descriptor) != ERROR_SUCCESS) {
    whyNot_ = "cannot read the access list of " + path.toStdString() + ": " + lastError();
    return;
  }
  EXPLICIT_ACCESS_W deny{};
  // CURRENT_USER stands for the account the process runs as. Only adding files, adding subfolders
  // and deleting children are denied, and nothing is inherited, so files already inside stay
  // writable.
  BuildExplicitAccessWithNameW(&deny, const_cast<wchar_t*>(L"CURRENT_USER"),
                               FILE_ADD_FILE | FILE_ADD_SUBDIRECTORY | FILE_DELETE_CHILD,
                               DENY_ACCESS, NO_INHERITANCE);
  PACL denying = nullptr;
  // The merge allocates a new list with the deny entry ahead of the allowing ones, which makes it
  // win over them; the second call runs only if the merge succeeded.
  locked_ = SetEntriesInAclW(1, &deny, current, &denying) == ERROR_SUCCESS &&
            setAccessList(path, denying);
  if (!locked_) whyNot_ = "cannot deny new entries in " + path.toStdString() + ": " + lastError();
  LocalFree(denying);
  LocalFree(descriptor);
  checkItRefuses();
}

UnwritableFolder::~UnwritableFolder() {
  if (!locked_) return;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  // The temporary string lives until the call returns, so the pointer that wide takes from it
  // stays valid.
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(wide(QString::fromStdString(saved_)),
                                                            SDDL_REVISION_1, &descriptor, nullptr))
    return;
  BOOL present = FALSE;
  BOOL defaulted = FALSE;
  PACL list = nullptr;
  // The list points into the descriptor, so it is applied before the descriptor is freed.
  if (GetSecurityDescriptorDacl(descriptor, &present, &list, &defaulted) && present)
    setAccessList(path_, list);
  LocalFree(descriptor);
}

void UnwritableFolder::checkItRefuses() {
  // An earlier failure is kept as the reason, and a refused mkdir is the wanted outcome; only a
  // folder that was really made goes on to be removed and reported.
  if (!whyNot_.empty() || !QDir(path_).mkdir(QStringLiteral("probe"))) return;
  QDir(path_).rmdir(QStringLiteral("probe"));
  whyNot_ = path_.toStdString() + " still takes new entries although its access list denies them";
}

// The file layer words Windows' errors by the error numbers they stand for.
QString UnwritableFolder::refusal() {
  return QString::fromLocal8Bit(std::generic_category().message(EACCES));
}
