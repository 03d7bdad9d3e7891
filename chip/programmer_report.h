// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace chip {

// One HID report each way: byte 0 the report ID (0), bytes 1-64 the payload. Requests and
// answers share the numbering because an answer is read into the buffer that held the request.
inline constexpr std::size_t reportBytes = 65;
using ProgrammerReport = std::array<std::uint8_t, reportBytes>;

}  // namespace chip
