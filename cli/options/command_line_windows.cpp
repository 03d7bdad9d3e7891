// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <QCoreApplication>
#include <cstdlib>

#include "command_line.h"

namespace cli {

namespace {

UINT consoleCodePageBefore = 0;

// The console keeps its code page after the program: cmd.exe's own output reads as before.
void restoreConsoleCodePage() {
  if (consoleCodePageBefore != 0) ::SetConsoleOutputCP(consoleCodePageBefore);
}

}  // namespace

// The system's own wide command line, which Qt reads: main's char arguments are in the ANSI
// code page, where a Cyrillic name on a western system has no letters. The console shows
// the UTF-8 this program writes, in cmd.exe and PowerShell alike.
QStringList commandLine(int argc, char* argv[]) {
  (void)argc;
  (void)argv;
  const UINT before = ::GetConsoleOutputCP();
  if (before != 0 && before != CP_UTF8 && ::SetConsoleOutputCP(CP_UTF8)) {
    consoleCodePageBefore = before;
    std::atexit(restoreConsoleCodePage);
  }
  return QCoreApplication::arguments();
}

}  // namespace cli
