// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace cli {

// Ctrl+C calls `stop` (which only sets a flag) instead of ending the program, and a prompt
// waiting for Enter returns at once. Each platform's way in interrupt_<platform>.cpp.
void catchInterrupt(void (*stop)());

}  // namespace cli
