// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "image_overlay.h"

namespace formats {

// Copies the background, then writes each byte of the file over it and marks its index in `held`.
// Both vectors keep the background's length, and a file byte that equals the background still
// counts as held. The capacity overload builds a uniform background and calls this one.
Overlay overlay(const ImageData& file, std::span<const std::uint8_t> background) {
  Overlay result{{background.begin(), background.end()}, std::vector<bool>(background.size())};
  for (const Segment& segment : file.segments) {
    for (std::size_t i = 0; i < segment.bytes.size(); ++i) {
      const std::size_t address = segment.address + i;
      if (address >= background.size()) break;  // refused earlier; never laid past the end
      result.bytes[address] = segment.bytes[i];
      result.held[address] = true;
    }
  }
  return result;
}

Overlay overlay(const ImageData& file, std::size_t capacity, std::uint8_t background) {
  const std::vector<std::uint8_t> filled(capacity, background);
  return overlay(file, filled);
}

}  // namespace formats
