// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <signal.h>

#include "support/run_interrupt.h"

namespace support {

void allowInterrupt(QProcess& process) { (void)process; }

bool interrupt(QProcess& process) {
  return ::kill(static_cast<pid_t>(process.processId()), SIGINT) == 0;
}

}  // namespace support
