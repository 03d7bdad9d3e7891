// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "hex_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace chip {

// Formats a number as hex in three steps, so 0x1F with 4 digits goes from 1f to 1F to 001F.
std::string hexText(std::uint32_t value, int digits) {
  // Two digits per byte: 8 characters hold even FFFFFFFF, so to_chars cannot run out of room.
  char buffer[2 * sizeof value];
  const auto end = std::to_chars(std::begin(buffer), std::end(buffer), value, 16).ptr;
  std::string text(std::begin(buffer), end);
  std::transform(text.begin(), text.end(), text.begin(), [](char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  });
  if (digits > static_cast<int>(text.size()))
    text.insert(0, static_cast<std::size_t>(digits) - text.size(), '0');
  return text;
}

}  // namespace chip
