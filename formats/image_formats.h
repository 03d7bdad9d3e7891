// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Image files for both front ends: raw binary, Intel HEX and Motorola S-record.
// Readers are strict because a wrong byte silently written to a chip costs more than a refusal.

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

// The most any of the formats addresses. Files are read against it, not against the chip, so
// that the front end can name the chip a file overruns.
inline constexpr std::uint64_t addressSpaceBytes = std::uint64_t{1} << 32;

// What a writer produces at most unless told otherwise: the image of a 24C512, the largest chip.
// A binary file is as long as the highest address, so one stray byte at 4 GiB would otherwise
// cost 4 GiB of memory.
inline constexpr std::uint64_t largestChipBytes = 0x10000;

// The address width of S-record data records: the least that holds every address, or at least
// the one a file's extension names (.s19: 16 bits, .s28: 24, .s37: 32).
enum class SRecordAddress { leastThatFits = 1, bits24 = 2, bits32 = 3 };

struct Segment {
  std::uint32_t address = 0;
  std::vector<std::uint8_t> bytes;

  friend bool operator==(const Segment&, const Segment&) = default;
};

// Bytes by address: segments sorted by address, never overlapping, adjacent ones merged.
struct ImageData {
  std::vector<Segment> segments;

  [[nodiscard]] std::uint64_t endAddress() const;  // one past the highest byte held, 0 when empty
  [[nodiscard]] std::size_t byteCount() const;     // bytes held

  friend bool operator==(const ImageData&, const ImageData&) = default;
};

struct FormatError {
  std::size_t line = 0;  // 1-based; 0: not line-based
  std::string reason;
};

// "bin", "ihex", "srec" (case-insensitive)
[[nodiscard]] std::optional<Format> formatFromName(std::string_view name);

// By extension: .bin; .hex/.ihx; .srec/.s19/.s28/.s37/.mot (case-insensitive); nullopt otherwise
[[nodiscard]] std::optional<Format> formatFromPath(std::string_view path);

// The S-record address width that the path's extension names.
[[nodiscard]] SRecordAddress sRecordAddressFromPath(std::string_view path);

// The text format the content looks like when its first line is a record of one: a file
// whose name says nothing of its format, taken as raw, may well be one.
[[nodiscard]] std::optional<Format> textFormatLookalike(std::span<const std::uint8_t> content);

// Reads a whole file's bytes. Binary: one segment at 0 (empty file: no segment).
// addressLimit: any byte at or beyond it is refused (the chip's capacity).
[[nodiscard]] std::variant<ImageData, FormatError> parseImage(Format format,
                                                              std::span<const std::uint8_t> content,
                                                              std::uint64_t addressLimit);

// Serialises; Binary writes from address 0 to endAddress, gaps filled with 0xFF. An image that
// reaches addressLimit or beyond is refused before anything is allocated.
[[nodiscard]] std::variant<std::string, FormatError> serialiseImage(
    Format format, const ImageData& image,
    SRecordAddress sRecordAddress = SRecordAddress::leastThatFits,
    std::uint64_t addressLimit = largestChipBytes);

}  // namespace formats
