// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "image_formats.h"

namespace formats {

// One run of bytes that starts at `address`, as a file of `format` holds it: what the window
// saves from its buffer and what the command line saves from a chip. A raw file has no
// addresses, so it holds the bytes alone. The run is the whole image, so no limit refuses it.
[[nodiscard]] std::string byteRunText(
    Format format, std::span<const std::uint8_t> bytes, std::uint32_t address = 0,
    SRecordAddress sRecordAddress = SRecordAddress::leastThatFits);

}  // namespace formats
