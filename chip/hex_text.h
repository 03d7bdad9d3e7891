// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <string>

namespace chip {

// Uppercase hex, zero-padded on the left to at least `digits`, never cut; a width of 0 or
// less pads nothing.
[[nodiscard]] std::string hexText(std::uint32_t value, int digits);

}  // namespace chip
