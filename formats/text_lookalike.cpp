// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <algorithm>
#include <cctype>
#include <string_view>

#include "formats/image_formats.h"

namespace formats {

namespace {

bool allHexDigits(std::string_view text) {
  return std::ranges::all_of(text, [](unsigned char c) { return std::isxdigit(c) != 0; });
}

// A record's shortest form: ":" and ten digits (count, address, type, checksum), or "S", the
// type digit and eight digits (count, a 16-bit address, checksum).
bool isIntelHexRecord(std::string_view line) {
  return line.size() >= 11 && line.front() == ':' && allHexDigits(line.substr(1));
}

bool isSRecord(std::string_view line) {
  return line.size() >= 10 && (line[0] == 'S' || line[0] == 's') &&
         std::isdigit(static_cast<unsigned char>(line[1])) != 0 && allHexDigits(line.substr(2));
}

}  // namespace

std::optional<Format> textFormatLookalike(std::span<const std::uint8_t> content) {
  const std::string_view text(reinterpret_cast<const char*>(content.data()), content.size());
  const std::size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos) return std::nullopt;
  std::string_view line = text.substr(start, text.find_first_of("\r\n", start) - start);
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
  if (isIntelHexRecord(line)) return Format::IntelHex;
  if (isSRecord(line)) return Format::SRecord;
  return std::nullopt;
}

}  // namespace formats
