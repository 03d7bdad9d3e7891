// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "formats/image_formats.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace formats {

// Segments by place and size: whole 64 KiB images would flood a failure message.
inline void PrintTo(const ImageData& image, std::ostream* out) {
  *out << "{";
  for (const Segment& segment : image.segments) {
    *out << " [0x" << std::hex << segment.address << ", +0x" << segment.bytes.size() << std::dec
         << "]";
  }
  *out << " }";
}

inline std::ostream& operator<<(std::ostream& out, Format format) {
  constexpr const char* kNames[] = {"Binary", "IntelHex", "SRecord"};
  return out << kNames[static_cast<int>(format)];
}

}  // namespace formats

namespace formats::testing {

inline std::span<const std::uint8_t> bytesOf(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The image a text holds, or an empty one after recording the reader's complaint.
inline ImageData parsed(Format format, std::string_view text, std::uint64_t limit) {
  auto result = parseImage(format, bytesOf(text), limit);
  if (const auto* error = std::get_if<FormatError>(&result)) {
    ADD_FAILURE() << "refused at line " << error->line << ": " << error->reason;
    return {};
  }
  return std::get<ImageData>(std::move(result));
}

// The text a writer makes of an image, or an empty one after recording the writer's refusal.
inline std::string written(Format format, const ImageData& image,
                           SRecordAddress sRecordAddress = SRecordAddress::leastThatFits,
                           std::uint64_t limit = addressSpaceBytes) {
  auto result = serialiseImage(format, image, sRecordAddress, limit);
  if (const auto* error = std::get_if<FormatError>(&result)) {
    ADD_FAILURE() << "refused: " << error->reason;
    return {};
  }
  return std::get<std::string>(std::move(result));
}

// Random bytes at the given places (address, size), which must be sorted and apart.
inline ImageData randomImage(std::uint32_t seed,
                             const std::vector<std::pair<std::uint32_t, std::size_t>>& places) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> byte(0, 255);
  ImageData image;
  for (const auto& [address, size] : places) {
    Segment segment{address, std::vector<std::uint8_t>(size)};
    for (auto& value : segment.bytes) {
      value = static_cast<std::uint8_t>(byte(random));
    }
    image.segments.push_back(std::move(segment));
  }
  return image;
}

}  // namespace formats::testing
