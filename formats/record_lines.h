// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The line loop that Intel HEX and S-record readers share: each record line is decoded and
// handed to the format's reader, and the first fault names its line.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "formats/image_formats.h"
#include "formats/text_records.h"

namespace formats::detail {

// Reader: ended() once its last record came, apply(record) -> optional reason.
// Decode: line text -> variant<record, reason>.
// Returns the number of the last record line, so that a missing end can point past it.
template <class Reader, class Decode>
[[nodiscard]] std::variant<std::size_t, FormatError> readRecordLines(
    std::span<const std::uint8_t> content, Reader& reader, Decode decode,
    std::string_view textAfterEnd) {
  std::size_t lastRecordLine = 0;
  for (const TextLine& line : splitLines(content)) {
    if (line.text.empty()) continue;
    lastRecordLine = line.number;
    if (reader.ended()) return FormatError{line.number, std::string(textAfterEnd)};
    auto decoded = decode(line.text);
    if (auto* reason = std::get_if<std::string>(&decoded))
      return FormatError{line.number, std::move(*reason)};
    if (auto reason = reader.apply(std::get<0>(decoded)))
      return FormatError{line.number, std::move(*reason)};
  }
  return lastRecordLine;
}

}  // namespace formats::detail
