// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The image readers on arbitrary bytes: no crash, no undefined behaviour, and whatever a reader
// accepts is a well-formed image that every writer writes and its reader reads back unchanged.

#include "formats/image_formats.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <variant>

namespace {

using formats::Format;
using formats::ImageData;

// The readers run at the limit the command line reads every file at; the writers at their own
// default, the largest chip, as they do in production.
constexpr std::uint64_t kLimit = formats::addressSpaceBytes;

std::span<const std::uint8_t> bytesOf(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

void require(bool condition) {
  if (!condition) {
    std::abort();
  }
}

// Sorted, apart (adjacent ones merged), none empty, all below the limit.
void requireWellFormed(const ImageData& image) {
  std::uint64_t previousEnd = 0;
  for (const formats::Segment& segment : image.segments) {
    require(!segment.bytes.empty());
    require(image.segments.front().address == segment.address || segment.address > previousEnd);
    previousEnd = segment.address + std::uint64_t{segment.bytes.size()};
  }
  require(image.endAddress() <= kLimit);
}

void requireTextRoundTrip(Format format, const ImageData& image) {
  const auto text = formats::serialiseImage(format, image);
  require(std::holds_alternative<std::string>(text));
  const auto again = formats::parseImage(format, bytesOf(std::get<std::string>(text)), kLimit);
  require(std::holds_alternative<ImageData>(again) && std::get<ImageData>(again) == image);
}

// Binary fills the gaps, so only the bytes held are compared.
void requireBinaryHolds(const ImageData& image) {
  const auto written = formats::serialiseImage(Format::Binary, image);
  require(std::holds_alternative<std::string>(written));
  const std::string& flat = std::get<std::string>(written);
  require(flat.size() == image.endAddress());
  for (const formats::Segment& segment : image.segments) {
    require(std::equal(segment.bytes.begin(), segment.bytes.end(),
                       bytesOf(flat).begin() + segment.address));
  }
}

// Past a chip's capacity a writer says no instead of allocating the gap.
void requireRefusedByEveryWriter(const ImageData& image) {
  for (const Format format : {Format::Binary, Format::IntelHex, Format::SRecord})
    require(std::holds_alternative<formats::FormatError>(formats::serialiseImage(format, image)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (const Format format : {Format::Binary, Format::IntelHex, Format::SRecord}) {
    const auto result = formats::parseImage(format, {data, size}, kLimit);
    if (const auto* error = std::get_if<formats::FormatError>(&result)) {
      require(!error->reason.empty() && (format == Format::Binary || error->line >= 1));
      continue;
    }
    const ImageData& image = std::get<ImageData>(result);
    requireWellFormed(image);
    if (image.endAddress() > formats::largestChipBytes) {
      requireRefusedByEveryWriter(image);
      continue;
    }
    requireTextRoundTrip(Format::IntelHex, image);
    requireTextRoundTrip(Format::SRecord, image);
    requireBinaryHolds(image);
  }
  return 0;
}
