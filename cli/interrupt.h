// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace cli {

// Ctrl+C asks the run to stop instead of ending it, and a prompt waiting for a line returns at
// once. Each platform's way in interrupt_<platform>.cpp.
void catchInterrupt();
// Whether Ctrl+C was pressed since catchInterrupt().
[[nodiscard]] bool interruptAsked();

}  // namespace cli
