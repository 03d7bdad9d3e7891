// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace cli {

// Whether standard error goes to a terminal, where a progress line can redraw itself.
// Each platform's answer in terminal_<platform>.cpp.
[[nodiscard]] bool errorStreamIsTerminal();

}  // namespace cli
