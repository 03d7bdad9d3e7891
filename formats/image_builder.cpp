// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "formats/image_builder.h"

#include "formats/text_records.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace formats::detail {

// Gathers runs of bytes in a map keyed by start address, then joins them into segments. add keeps
// the pieces from overlapping, so a new run needs comparing only with its two neighbours, and a
// refused run leaves the map unchanged. finish walks the map once in address order and fuses
// pieces that touch; it moves bytes out, so it has to be the last call.
std::optional<std::string> ImageBuilder::add(std::uint64_t address,
                                             std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) {
    return std::nullopt;
  }
  const std::uint64_t end = address + bytes.size();
  // A limit of 0 has no last address: limit_ - 1 below would wrap around.
  if (end > limit_ && limit_ == 0) {
    return "address " + hexNumber(address) + " is past the end of an empty image";
  }
  if (end > limit_) {
    // Names the first byte past the end and the last address allowed, which never coincide.
    return "address " + hexNumber(std::max(address, limit_)) + " is past the last address " +
           hexNumber(limit_ - 1);
  }
  // The first piece at or after `address`, so an equal start is caught here too. With a piece held
  // at 0x10, 16 bytes at 0x08 end at 0x18 and are refused.
  auto next = pieces_.lower_bound(address);
  if (next != pieces_.end() && next->first < end) {
    return "address " + hexNumber(next->first) + " is written twice";
  }
  if (next != pieces_.begin()) {
    const auto previous = std::prev(next);
    const std::uint64_t previousEnd = previous->first + previous->second.size();
    if (previousEnd > address) {
      return "address " + hexNumber(address) + " is written twice";
    }
  }
  pieces_.emplace_hint(next, address, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  return std::nullopt;
}

ImageData ImageBuilder::finish() && {
  ImageData image;
  for (auto& [address, bytes] : pieces_) {
    if (!image.segments.empty() &&
        image.segments.back().address + image.segments.back().bytes.size() == address) {
      auto& merged = image.segments.back().bytes;
      merged.insert(merged.end(), bytes.begin(), bytes.end());
    } else {
      // The limit is capped at 4 GiB, so every address fits.
      image.segments.push_back({static_cast<std::uint32_t>(address), std::move(bytes)});
    }
  }
  return image;
}

}  // namespace formats::detail
