// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "formats/text_records.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace formats::detail {

// Splits file content into numbered lines and converts between bytes and hex text for the record
// readers and writers. Reading goes from splitLines through decodeHexBytes to bigEndian, while
// writing uses appendHexByte. The functions share no state, but the lines are views into
// `content`, which must outlive them. Blank lines stay in the list so that the numbers match the
// file.
std::vector<TextLine> splitLines(std::span<const std::uint8_t> content) {
  const std::string_view text(reinterpret_cast<const char*>(content.data()), content.size());
  std::vector<TextLine> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    // Taken before `end` is clamped, while npos still tells a final line without a line break.
    const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
    end = std::min(end, text.size());
    std::string_view line = text.substr(start, end - start);
    line = line.substr(0, line.find_last_not_of(" \t\r") + 1);  // npos + 1 is 0: all blank
    lines.push_back({lines.size() + 1, line});
    start = next;
  }
  return lines;
}

std::variant<std::vector<std::uint8_t>, std::string> decodeHexBytes(std::string_view digits,
                                                                    std::size_t firstColumn) {
  // Spelt out rather than std::isxdigit, whose answer depends on the program's locale.
  constexpr std::string_view kHexDigits = "0123456789ABCDEFabcdef";
  // All digits are checked first, so the from_chars calls below cannot fail and their results need
  // no test.
  const std::size_t bad = digits.find_first_not_of(kHexDigits);
  if (bad != std::string_view::npos) {
    return "bad hex digit at column " + std::to_string(firstColumn + bad);
  }
  if (digits.size() % 2 != 0) {
    return std::string("odd number of hex digits");
  }
  std::vector<std::uint8_t> bytes(digits.size() / 2);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Digits 2i and 2i + 1 form byte i: in "10AB" byte 1 comes from "AB".
    std::from_chars(digits.data() + 2 * i, digits.data() + 2 * i + 2, bytes[i], 16);
  }
  return bytes;
}

std::uint32_t bigEndian(std::span<const std::uint8_t> bytes) {
  std::uint32_t value = 0;
  // Bytes past the fourth are ignored; an empty span gives 0.
  for (const std::uint8_t byte : bytes.first(std::min<std::size_t>(bytes.size(), 4))) {
    value = (value << 8) | byte;
  }
  return value;
}

std::string hexNumber(std::uint64_t value) {
  std::array<char, 16> digits{};
  // Sixteen digits hold the largest 64-bit value, so the conversion always fits.
  const auto end = std::to_chars(digits.begin(), digits.end(), value, 16).ptr;
  std::string text = "0x" + std::string(digits.begin(), end);
  // to_chars writes lower-case digits; starting after two characters keeps the x of the prefix
  // small.
  std::transform(text.begin() + 2, text.end(), text.begin() + 2,
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

void appendHexByte(std::string& out, std::uint8_t byte) {
  static constexpr std::string_view kDigits = "0123456789ABCDEF";
  out += kDigits[byte >> 4];
  out += kDigits[byte & 0x0F];
}

}  // namespace formats::detail
