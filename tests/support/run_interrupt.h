// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QProcess>

// A run stopped as a user at its console stops it, each platform's way in
// run_interrupt_<platform>.cpp.
namespace support {

// Before start(): lets the process be asked to stop later.
void allowInterrupt(QProcess& process);
// Asks the running process to stop as Ctrl+C does; false where it could not be asked.
[[nodiscard]] bool interrupt(QProcess& process);

}  // namespace support
