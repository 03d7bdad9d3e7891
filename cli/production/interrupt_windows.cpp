// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <atomic>

#include "interrupt.h"

namespace cli {

namespace {

std::atomic<bool> stopAsked{false};

// Ctrl+C and Ctrl+Break are taken; closing the console still ends the program.
BOOL WINAPI askStop(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  stopAsked = true;
  return TRUE;
}

}  // namespace

// The console ends a read of a line at Ctrl+C, so a prompt returns at once.
void catchInterrupt() { ::SetConsoleCtrlHandler(askStop, TRUE); }

bool interruptAsked() { return stopAsked; }

}  // namespace cli
