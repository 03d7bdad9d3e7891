// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "interrupt.h"

namespace cli {

namespace {

void (*stopCall)() = nullptr;

BOOL WINAPI onControl(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  stopCall();
  return TRUE;
}

}  // namespace

// The console tells Ctrl+C on a thread of its own; a console read waiting for Enter ends with
// it.
void catchInterrupt(void (*stop)()) {
  stopCall = stop;
  ::SetConsoleCtrlHandler(onControl, TRUE);
}

}  // namespace cli
