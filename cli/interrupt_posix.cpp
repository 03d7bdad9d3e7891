// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <signal.h>

#include <atomic>

#include "interrupt.h"

namespace cli {

namespace {

std::atomic<bool> stopAsked{false};

extern "C" void askStop(int) { stopAsked = true; }

}  // namespace

// No SA_RESTART: a prompt waiting for Enter returns at once.
void catchInterrupt() {
  struct sigaction action {};
  action.sa_handler = askStop;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGINT, &action, nullptr);
}

bool interruptAsked() { return stopAsked; }

}  // namespace cli
