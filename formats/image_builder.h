// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "formats/image_formats.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace formats::detail {

// Collects the data records of a file in any order and refuses any byte written twice or placed
// at or beyond the limit, so that a reader never has to decide which of two values is meant.
class ImageBuilder {
 public:
  // No file format here addresses more than 4 GiB, nor does Segment.
  explicit ImageBuilder(std::uint64_t addressLimit)
      : limit_(std::min<std::uint64_t>(addressLimit, std::uint64_t{1} << 32)) {}

  // The reason the bytes are refused, or nullopt once they are held.
  [[nodiscard]] std::optional<std::string> add(std::uint64_t address,
                                               std::span<const std::uint8_t> bytes);

  [[nodiscard]] ImageData finish() &&;

 private:
  std::uint64_t limit_;
  std::map<std::uint64_t, std::vector<std::uint8_t>> pieces_;  // by start address
};

}  // namespace formats::detail
