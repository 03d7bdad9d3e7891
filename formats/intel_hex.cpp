// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "formats/intel_hex.h"

#include "formats/image_builder.h"
#include "formats/record_lines.h"
#include "formats/text_records.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <utility>
#include <vector>

namespace formats::detail {
namespace {

// Reads and writes Intel HEX. For reading, readRecordLines is given decodeRecord, which checks a
// line on its own and yields a Record, and a Reader, whose apply adds what depends on earlier
// records: the address base and whether the file has ended. The Reader's ImageBuilder gathers the
// bytes, and parseIntelHex takes them only once an end record was seen. For writing, writeIntelHex
// cuts segments into records of at most 16 bytes, and appendRecord frames each with its count and
// checksum.
enum RecordType : std::uint8_t {
  kData = 0x00,
  kEndOfFile = 0x01,
  kExtendedSegmentAddress = 0x02,
  kStartSegmentAddress = 0x03,
  kExtendedLinearAddress = 0x04,
  kStartLinearAddress = 0x05,
};

// One line's fields once its count and checksum are verified. `offset` is relative to the base in
// force, so it is no address by itself.
struct Record {
  std::uint8_t type = 0;
  std::uint16_t offset = 0;
  std::vector<std::uint8_t> data;
};

std::variant<Record, std::string> decodeRecord(std::string_view line) {
  if (!line.starts_with(':')) {
    return std::string("a record must start with ':'");
  }
  auto decoded = decodeHexBytes(line.substr(1), 2);
  if (auto* reason = std::get_if<std::string>(&decoded)) {
    return std::move(*reason);
  }
  auto& bytes = std::get<std::vector<std::uint8_t>>(decoded);
  // Count, two offset bytes, type and checksum make five even without data. This has to come
  // before bytes[0] and bytes[3] are read.
  if (bytes.size() < 5) {
    return std::string("record too short");
  }
  // The count covers the data alone: ":02001000AB1231" holds 7 bytes, 5 + 2.
  if (bytes.size() != 5u + bytes[0]) {
    return "byte count " + hexNumber(bytes[0]) + " does not match the line's length";
  }
  // The checksum is summed along with the rest, so a correct record totals a multiple of 256: 02 +
  // 00 + 10 + 00 + AB + 12 + 31 is 0x100.
  if (std::accumulate(bytes.begin(), bytes.end(), 0u) % 256 != 0) {
    return "checksum " + hexNumber(bytes.back()) + " is wrong";
  }
  Record record{bytes[3], static_cast<std::uint16_t>(bigEndian({bytes.data() + 1, 2})), {}};
  record.data.assign(bytes.begin() + 4, bytes.end() - 1);
  return record;
}

// The state a file's records build up: the address base, its kind, and whether the file ended.
class Reader {
 public:
  explicit Reader(std::uint64_t addressLimit) : builder_(addressLimit) {}

  // Returns the reason a record is refused, or nullopt. Base and end state carry over to later
  // records, so records have to be applied in file order.
  std::optional<std::string> apply(const Record& record) {
    switch (record.type) {
      // Eight bytes at offset 0xFFF8 end exactly on the 64 KiB boundary and pass; under a segment
      // base a ninth is refused.
      case kData:
        // Under a segment base the offset would wrap within the segment: refused as almost
        // surely a mistake. Under a linear base the bytes run on, as other writers expect.
        if (segmented_ && record.offset + record.data.size() > 0x10000) {
          return std::string("data record wraps around its 64 KiB segment");
        }
        // The sum is 64 bits wide, so data that runs past 4 GiB reaches the builder's limit check
        // instead of wrapping to low addresses.
        return builder_.add(base_ + record.offset, record.data);
      case kEndOfFile:
        ended_ = true;
        return expectSize(record, 0);
      case kExtendedSegmentAddress:
      case kExtendedLinearAddress: {
        auto reason = expectSize(record, 2);
        segmented_ = record.type == kExtendedSegmentAddress;
        // The new base replaces the old one, whichever kind that was. A segment value of 0x1000
        // and a linear value of 0x0001 both give 0x10000.
        base_ = std::uint64_t{bigEndian(record.data)} << (segmented_ ? 4 : 16);
        return reason;
      }
      case kStartSegmentAddress:
      case kStartLinearAddress:
        return expectSize(record, 4);  // where a processor would start: nothing for a chip
      default:
        return "unknown record type " + hexNumber(record.type);
    }
  }

  [[nodiscard]] bool ended() const { return ended_; }
  ImageData finish() && { return std::move(builder_).finish(); }

 private:
  static std::optional<std::string> expectSize(const Record& record, std::size_t size) {
    if (record.data.size() == size) {
      return std::nullopt;
    }
    return "record type " + hexNumber(record.type) + " must hold " + std::to_string(size) +
           " data bytes, not " + std::to_string(record.data.size());
  }

  ImageBuilder builder_;
  // Until an address record comes, offsets count from 0 with no segment wrap to refuse.
  std::uint64_t base_ = 0;
  bool segmented_ = false;
  bool ended_ = false;
};

// The count is a single byte, so `data` may hold at most 255 bytes; writeIntelHex passes no more
// than 16.
void appendRecord(std::string& out, std::uint8_t type, std::uint16_t offset,
                  std::span<const std::uint8_t> data) {
  const std::uint8_t head[] = {static_cast<std::uint8_t>(data.size()),
                               static_cast<std::uint8_t>(offset >> 8),
                               static_cast<std::uint8_t>(offset & 0xFF), type};
  std::uint8_t sum = 0;
  out += ':';
  for (const std::uint8_t byte : head) {
    appendHexByte(out, byte);
    sum = static_cast<std::uint8_t>(sum + byte);
  }
  for (const std::uint8_t byte : data) {
    appendHexByte(out, byte);
    sum = static_cast<std::uint8_t>(sum + byte);
  }
  // The two's complement of the sum, cut to 8 bits so that a sum of 0 gives 00. The end record
  // sums to 1 and gets FF.
  appendHexByte(out, static_cast<std::uint8_t>(0x100 - sum));
  out += '\n';
}

}  // namespace

std::variant<ImageData, FormatError> parseIntelHex(std::span<const std::uint8_t> content,
                                                   std::uint64_t addressLimit) {
  Reader reader(addressLimit);
  auto lines = readRecordLines(content, reader, decodeRecord, "text after the end record");
  if (auto* error = std::get_if<FormatError>(&lines)) return std::move(*error);
  const std::size_t lastRecordLine = std::get<std::size_t>(lines);
  if (!reader.ended()) {
    // A file cut short by a failed copy or transfer looks otherwise complete.
    return FormatError{lastRecordLine + 1,
                       "no end record (:00000001FF): the file may be cut short"};
  }
  return std::move(reader).finish();
}

std::string writeIntelHex(const ImageData& image) {
  std::string out;
  // Matches the base of 0 a reader starts with, so an image below 64 KiB needs no address record.
  // It is kept across segments, because the base stays in force until replaced.
  std::uint32_t upper = 0;
  for (const Segment& segment : image.segments) {
    std::size_t done = 0;
    while (done < segment.bytes.size()) {
      const std::uint32_t address = segment.address + static_cast<std::uint32_t>(done);
      // The first record is shortened to reach a multiple of 16: 40 bytes at 0x1005 are split into
      // 11, 16 and 13. Since 64 KiB is such a multiple, no record crosses that boundary and one
      // base holds for all its bytes.
      const std::size_t size =
          std::min<std::size_t>(16 - address % 16, segment.bytes.size() - done);
      // The address record has to precede the data it applies to, as a reader adds the base it has
      // at that moment.
      if (address >> 16 != upper) {
        upper = address >> 16;
        const std::uint8_t base[] = {static_cast<std::uint8_t>(upper >> 8),
                                     static_cast<std::uint8_t>(upper & 0xFF)};
        appendRecord(out, kExtendedLinearAddress, 0, base);
      }
      appendRecord(out, kData, static_cast<std::uint16_t>(address & 0xFFFF),
                   std::span(segment.bytes).subspan(done, size));
      done += size;
    }
  }
  // Written for an empty image too, since parseIntelHex refuses a file without it.
  appendRecord(out, kEndOfFile, 0, {});
  return out;
}

}  // namespace formats::detail
