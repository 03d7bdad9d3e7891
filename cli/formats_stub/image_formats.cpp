/*
 * Turns file content into addressed segments and back, for raw binary only. The format is picked
 * by name or by file ending, then handed to parseImage() or serialiseImage(); other formats are
 * recognised there but not converted. Segments must stay sorted by address, since the end address
 * and the padding between segments both depend on it.
 */
#include "image_formats.h"

#include <algorithm>
#include <numeric>

namespace formats {

// One past the last byte: a last segment at 0x100 with 16 bytes gives 0x110.
std::uint64_t ImageData::endAddress() const {
  if (segments.empty()) return 0;
  return segments.back().address + segments.back().bytes.size();
}

std::size_t ImageData::byteCount() const {
  return std::accumulate(segments.begin(), segments.end(), std::size_t{0},
                         [](std::size_t sum, const Segment& s) { return sum + s.bytes.size(); });
}

std::optional<Format> formatFromName(std::string_view name) {
  if (name == "bin") return Format::Binary;
  if (name == "ihex") return Format::IntelHex;
  if (name == "srec") return Format::SRecord;
  return std::nullopt;
}

std::optional<Format> formatFromPath(std::string_view path) {
  const auto ends = [&](std::initializer_list<std::string_view> endings) {
    return std::ranges::any_of(endings, [&](std::string_view e) { return path.ends_with(e); });
  };
  if (ends({".bin"})) return Format::Binary;
  if (ends({".hex", ".ihx"})) return Format::IntelHex;
  if (ends({".srec", ".s19", ".s28", ".s37", ".mot"})) return Format::SRecord;
  return std::nullopt;
}

std::variant<ImageData, FormatError> parseImage(Format format,
                                                std::span<const std::uint8_t> content,
                                                std::uint64_t addressLimit) {
  if (format != Format::Binary) return FormatError{0, "only raw binary in this build"};
  // Content exactly as long as the limit still fits.
  if (content.size() > addressLimit) return FormatError{0, "beyond the chip's end"};
  ImageData image;
  // Empty content yields an image with no segments, not one empty segment.
  if (!content.empty()) image.segments.push_back({0, {content.begin(), content.end()}});
  return image;
}

std::string serialiseImage(Format format, const ImageData& image) {
  if (format != Format::Binary) return {};
  std::string out;
  for (const Segment& segment : image.segments) {
    // Fills the gap up to the segment with 0xFF. With 2 bytes at 0 and the next segment at 4, two
    // filler bytes go between. An address below the current size would cut bytes off instead.
    out.resize(segment.address, '\xFF');
    out.append(segment.bytes.begin(), segment.bytes.end());
  }
  return out;
}

}  // namespace formats
