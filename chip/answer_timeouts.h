// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>

namespace chip {

// How long an operation waits for the programmer's answer before it counts as none. A block
// read or a page write is one bus transaction plus a write cycle; a blank check or a checksum
// makes the programmer scan the whole chip first.
inline constexpr std::chrono::milliseconds pageAnswerTimeout = std::chrono::seconds(5);
inline constexpr std::chrono::milliseconds wholeChipAnswerTimeout = std::chrono::seconds(60);

// The limits an operation uses; tests shorten them so that a silent programmer fails fast.
struct AnswerTimeouts {
  std::chrono::milliseconds page = pageAnswerTimeout;
  std::chrono::milliseconds wholeChip = wholeChipAnswerTimeout;
};

}  // namespace chip
