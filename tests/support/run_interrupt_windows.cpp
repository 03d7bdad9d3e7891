// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "support/run_interrupt.h"

namespace support {

// Ctrl+Break reaches a process group of its own on the console this process shares with it;
// Ctrl+C would reach this process as well.
void allowInterrupt(QProcess& process) {
  if (::GetConsoleWindow() == nullptr) (void)::AllocConsole();
  process.setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments* arguments) {
    arguments->flags |= CREATE_NEW_PROCESS_GROUP;
  });
}

bool interrupt(QProcess& process) {
  return ::GenerateConsoleCtrlEvent(CTRL_BREAK_EVENT, static_cast<DWORD>(process.processId())) !=
         FALSE;
}

}  // namespace support
