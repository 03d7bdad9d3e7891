// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "byte_run_text.h"

#include <variant>

namespace formats {

// Copies a raw run straight out and hands any other format to serialiseImage as an image of at
// most one segment.
std::string byteRunText(Format format, std::span<const std::uint8_t> bytes, std::uint32_t address,
                        SRecordAddress sRecordAddress) {
  // Through serialiseImage, a raw run at 0x100 would gain 256 bytes of 0xFF in front.
  if (format == Format::Binary) return {bytes.begin(), bytes.end()};
  ImageData image;
  if (!bytes.empty()) image.segments.push_back({address, {bytes.begin(), bytes.end()}});
  return std::get<std::string>(
      serialiseImage(format, image, sRecordAddress, std::uint64_t{address} + bytes.size()));
}

}  // namespace formats
