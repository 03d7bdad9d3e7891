// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "image/image_range.h"

#include <algorithm>

namespace cli {

// Works in 64 bits with exclusive ends. A raw file of 16 bytes with offset 0x100 and length 8
// spans 0x100 to 0x110 and keeps 0x100 to 0x108.
formats::ImageData placeImage(const formats::ImageData& image, const Placement& placement) {
  const std::uint64_t shift = placement.moves ? placement.offset : 0;
  const std::uint64_t first = placement.offset;
  const std::uint64_t end = placement.length ? first + *placement.length : UINT64_MAX;
  formats::ImageData placed;
  for (const formats::Segment& segment : image.segments) {
    const std::uint64_t start = segment.address + shift;
    const std::uint64_t stop = start + segment.bytes.size();
    const std::uint64_t from = std::max(start, first);
    const std::uint64_t to = std::min(stop, end);
    // Segments wholly outside the range are dropped, so the result may be empty. Past this point
    // from lies inside the segment, which keeps the iterators below valid.
    if (from >= to) continue;
    const auto begin = segment.bytes.begin() + static_cast<std::ptrdiff_t>(from - start);
    placed.segments.push_back({static_cast<std::uint32_t>(from),
                               {begin, begin + static_cast<std::ptrdiff_t>(to - from)}});
  }
  return placed;
}

}  // namespace cli
