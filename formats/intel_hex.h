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

[[nodiscard]] std::variant<ImageData, FormatError> parseIntelHex(
    std::span<const std::uint8_t> content, std::uint64_t addressLimit);

// 16 data bytes per record on 16-byte boundaries, extended linear address records (04) only
// where the upper 16 address bits change, then the end record.
[[nodiscard]] std::string writeIntelHex(const ImageData& image);

}  // namespace formats::detail
