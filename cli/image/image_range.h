// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <optional>

#include "formats/image_formats.h"

// Where a file's bytes go on the chip when the command line names a range.
namespace cli {

struct Placement {
  std::size_t offset = 0;               // where a raw file's first byte goes
  std::optional<std::size_t> length{};  // bytes from the offset that count; none: all
  bool moves = false;                   // raw: moved to the offset; HEX, S-record: never moved
};

// The image moved to the offset when it moves, and cut to [offset, offset + length).
[[nodiscard]] formats::ImageData placeImage(const formats::ImageData& image,
                                            const Placement& placement);

}  // namespace cli
