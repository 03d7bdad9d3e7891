// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "formats/image_formats.h"

#include "formats/intel_hex.h"
#include "formats/motorola_srecord.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <numeric>
#include <sstream>
#include <utility>

namespace formats {
namespace {

// Chooses a format from a name or path and routes reading and writing to the code for it. Raw
// binary is handled here, while Intel HEX and S-record go to the detail functions; ImageData is
// the common form between them. Its segments have to be sorted, because endAddress looks only at
// the last one, and serialiseImage uses endAddress to check the limit and writeBinary to size the
// output.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  // The characters are taken as unsigned char because std::tolower is undefined for negative
  // values other than EOF.
  return std::ranges::equal(
      a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

std::variant<ImageData, FormatError> parseBinary(std::span<const std::uint8_t> content,
                                                 std::uint64_t addressLimit) {
  // Tested before the content is copied. A file of exactly addressLimit bytes passes, as its last
  // byte lies at addressLimit - 1.
  if (content.size() > addressLimit) {
    return FormatError{0, "the file holds " + std::to_string(content.size()) +
                              " bytes, more than the limit of " + std::to_string(addressLimit)};
  }
  ImageData image;
  if (!content.empty()) {
    image.segments.push_back({0, {content.begin(), content.end()}});
  }
  return image;
}

std::string writeBinary(const ImageData& image) {
  // The output starts at address 0 even when the first segment lies higher: two bytes at 0x10 give
  // 18 bytes, the first 16 of them 0xFF. Filling everything first means only held bytes need
  // copying.
  std::string out(image.endAddress(), '\xFF');
  for (const Segment& segment : image.segments) {
    std::copy(segment.bytes.begin(), segment.bytes.end(), out.begin() + segment.address);
  }
  return out;
}

// Gives the digits alone; the caller writes the 0x.
std::string hexAddress(std::uint64_t address) {
  std::ostringstream text;
  text << std::uppercase << std::hex << address;
  return text.str();
}

}  // namespace

std::uint64_t ImageData::endAddress() const {
  // The size is widened to 64 bits so that a segment ending at the top of the address space gives
  // 0x100000000 instead of wrapping to 0.
  return segments.empty() ? 0
                          : segments.back().address + std::uint64_t{segments.back().bytes.size()};
}

std::size_t ImageData::byteCount() const {
  // The start value sets the type of the running sum, which a plain 0 would make an int.
  return std::accumulate(segments.begin(), segments.end(), std::size_t{0},
                         [](std::size_t sum, const Segment& s) { return sum + s.bytes.size(); });
}

std::optional<Format> formatFromName(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, Format>, 3> kNames = {{
      {"bin", Format::Binary},
      {"ihex", Format::IntelHex},
      {"srec", Format::SRecord},
  }};
  for (const auto& [known, format] : kNames) {
    if (equalsIgnoringCase(name, known)) {
      return format;
    }
  }
  return std::nullopt;
}

std::optional<Format> formatFromPath(std::string_view path) {
  static constexpr std::array<std::pair<std::string_view, Format>, 8> kExtensions = {{
      {".bin", Format::Binary},
      {".hex", Format::IntelHex},
      {".ihx", Format::IntelHex},
      {".srec", Format::SRecord},
      {".s19", Format::SRecord},
      {".s28", Format::SRecord},
      {".s37", Format::SRecord},
      {".mot", Format::SRecord},
  }};
  // Looking for the slash as well keeps a dot in a directory name from counting: in "out.d/image"
  // the last match is the slash, so there is no extension.
  const std::size_t dot = path.find_last_of("./");
  if (dot == std::string_view::npos || path[dot] != '.') {
    return std::nullopt;
  }
  for (const auto& [extension, format] : kExtensions) {
    if (equalsIgnoringCase(path.substr(dot), extension)) {
      return format;
    }
  }
  return std::nullopt;
}

SRecordAddress sRecordAddressFromPath(std::string_view path) {
  const std::size_t dot = path.find_last_of("./");
  if (dot == std::string_view::npos || path[dot] != '.') return SRecordAddress::leastThatFits;
  const std::string_view extension = path.substr(dot);
  // Only the two wider extensions need a test. The others, .s19 among them, set no minimum above
  // 16 bits, so the addresses decide.
  if (equalsIgnoringCase(extension, ".s28")) return SRecordAddress::bits24;
  if (equalsIgnoringCase(extension, ".s37")) return SRecordAddress::bits32;
  return SRecordAddress::leastThatFits;
}

std::variant<ImageData, FormatError> parseImage(Format format,
                                                std::span<const std::uint8_t> content,
                                                std::uint64_t addressLimit) {
  // With no default label, a compiler that checks switches can point out a Format that has no
  // case. Binary leaves the switch for the return below, so the function ends in a return for any
  // value.
  switch (format) {
    case Format::IntelHex:
      return detail::parseIntelHex(content, addressLimit);
    case Format::SRecord:
      return detail::parseSRecord(content, addressLimit);
    case Format::Binary:
      break;
  }
  return parseBinary(content, addressLimit);
}

std::variant<std::string, FormatError> serialiseImage(Format format, const ImageData& image,
                                                      SRecordAddress sRecordAddress,
                                                      std::uint64_t addressLimit) {
  // The limit is exclusive: 0x10000 bytes from address 0 pass the default limit, and one more is
  // refused with address 0x10000 named. The subtraction in the message cannot wrap, since an end
  // above the limit is at least 1.
  if (image.endAddress() > addressLimit) {
    return FormatError{0, "the image reaches address 0x" + hexAddress(image.endAddress() - 1) +
                              ", past the limit of " + std::to_string(addressLimit) + " bytes"};
  }
  switch (format) {
    case Format::IntelHex:
      return detail::writeIntelHex(image);
    case Format::SRecord:
      return detail::writeSRecord(image, static_cast<int>(sRecordAddress));
    case Format::Binary:
      break;
  }
  return writeBinary(image);
}

}  // namespace formats
