// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What Intel HEX and S-record files share: lines, pairs of hex digits, numbers in messages.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace formats::detail {

struct TextLine {
  std::size_t number = 0;  // 1-based
  std::string_view text;   // without its line break and trailing spaces, tabs or CRs
};

// Every line of the file; a final line without its line break still counts. Trailing white space
// is dropped because editors and transfers leave it, and it cannot change a byte.
[[nodiscard]] std::vector<TextLine> splitLines(std::span<const std::uint8_t> content);

// The bytes spelt by pairs of hex digits (either case), or the reason they are not.
// firstColumn: the 1-based column of digits[0] on its line, so that a bad digit can be pointed at
// without echoing what may be a control character.
[[nodiscard]] std::variant<std::vector<std::uint8_t>, std::string> decodeHexBytes(
    std::string_view digits, std::size_t firstColumn);

// The big-endian number held in bytes (at most 4 of them).
[[nodiscard]] std::uint32_t bigEndian(std::span<const std::uint8_t> bytes);

// "0x1F3A": numbers in messages.
[[nodiscard]] std::string hexNumber(std::uint64_t value);

// Appends two upper-case hex digits.
void appendHexByte(std::string& out, std::uint8_t byte);

}  // namespace formats::detail
