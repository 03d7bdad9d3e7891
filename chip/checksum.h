// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <span>

#include "images.h"

namespace chip {

// The plain sum of the bytes, as the programmer sums a chip. Up to 64 KiB it never wraps and
// fits six hex digits.
[[nodiscard]] std::uint32_t byteSum(std::span<const std::uint8_t> bytes);

// Byte sum of the image in use.
[[nodiscard]] std::uint32_t ImageChecksum(const ImageStore& store);

}  // namespace chip
