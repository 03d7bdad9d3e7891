// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "formats/image_formats.h"

#include <cstdint>
#include <span>
#include <string>
#include <variant>

namespace formats::detail {

[[nodiscard]] std::variant<ImageData, FormatError> parseSRecord(
    std::span<const std::uint8_t> content, std::uint64_t addressLimit);

// An S0 header, S1 data records while every address fits 16 bits (else S2 or S3), or at least
// `leastDataType`, a count record (S5 or S6) and the terminator matching the data records
// (S9, S8 or S7).
[[nodiscard]] std::string writeSRecord(const ImageData& image, int leastDataType = 1);

}  // namespace formats::detail
