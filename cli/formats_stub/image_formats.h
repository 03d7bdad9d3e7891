#pragma once

// TEMPORARY STAND-IN for the image formats library (cli/formats/, target pelnovo_formats):
// the same API, raw binary only. Delete this folder once the real library is merged.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace formats {

enum class Format { Binary, IntelHex, SRecord };

struct Segment {
  std::uint32_t address = 0;
  std::vector<std::uint8_t> bytes;
};

struct ImageData {
  std::vector<Segment> segments;  // sorted, non-overlapping, adjacent merged
  [[nodiscard]] std::uint64_t endAddress() const;
  [[nodiscard]] std::size_t byteCount() const;
};

struct FormatError {
  std::size_t line = 0;
  std::string reason;
};

[[nodiscard]] std::optional<Format> formatFromName(std::string_view name);
[[nodiscard]] std::optional<Format> formatFromPath(std::string_view path);
[[nodiscard]] std::variant<ImageData, FormatError> parseImage(Format format,
                                                              std::span<const std::uint8_t> content,
                                                              std::uint64_t addressLimit);
[[nodiscard]] std::string serialiseImage(Format format, const ImageData& image);

}  // namespace formats
