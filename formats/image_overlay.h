// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "image_formats.h"

namespace formats {

// A file's bytes laid over a buffer, and which bytes of it the file holds.
struct Overlay {
  std::vector<std::uint8_t> bytes;
  std::vector<bool> held;
};

// The file over a copy of `background`; bytes past its end are left out.
[[nodiscard]] Overlay overlay(const ImageData& file, std::span<const std::uint8_t> background);
// The file over `capacity` bytes of `background`.
[[nodiscard]] Overlay overlay(const ImageData& file, std::size_t capacity, std::uint8_t background);

}  // namespace formats
