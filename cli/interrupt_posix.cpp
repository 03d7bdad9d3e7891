// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <signal.h>

#include "interrupt.h"

namespace cli {

namespace {

void (*stopCall)() = nullptr;

extern "C" void onInterrupt(int) { stopCall(); }

}  // namespace

// No SA_RESTART: a prompt waiting for Enter returns at once.
void catchInterrupt(void (*stop)()) {
  stopCall = stop;
  struct sigaction action {};
  action.sa_handler = onInterrupt;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGINT, &action, nullptr);
}

}  // namespace cli
