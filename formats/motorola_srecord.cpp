// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "formats/motorola_srecord.h"

#include "formats/image_builder.h"
#include "formats/record_lines.h"
#include "formats/text_records.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <optional>
#include <utility>
#include <vector>

namespace formats::detail {
namespace {

// Address bytes by record type S0…S9; 0: a type no file may use (S4 is reserved).
constexpr std::array<std::size_t, 10> kAddressSize = {2, 2, 3, 4, 0, 2, 3, 4, 3, 2};

// One line after decoding, with the byte count and checksum already verified and stripped. In S5
// and S6 records `address` holds the leading bytes of the count and `data` whatever bytes follow,
// which Reader::checkCount joins again.
struct Record {
  int type = 0;
  std::uint32_t address = 0;
  std::vector<std::uint8_t> data;
};

// Turns one line into a Record or a reason; readRecordLines adds the line number to the reason.
// The order matters, since each test makes the next access valid. "S1051000ABCD72" gives type 1,
// address 0x1000 and data AB CD: the count 05 covers two address bytes, two data bytes and the
// checksum.
std::variant<Record, std::string> decodeRecord(std::string_view line) {
  if (line.size() < 2 || line[0] != 'S' || line[1] < '0' || line[1] > '9') {
    return std::string("a record must start with S and its type digit");
  }
  const int type = line[1] - '0';
  const std::size_t addressSize = kAddressSize[static_cast<std::size_t>(type)];
  if (addressSize == 0) {
    return "unknown record type S" + std::to_string(type);
  }
  // The digits start at column 3, behind the S and the type digit.
  auto decoded = decodeHexBytes(line.substr(2), 3);
  if (auto* reason = std::get_if<std::string>(&decoded)) {
    return std::move(*reason);
  }
  auto& bytes = std::get<std::vector<std::uint8_t>>(decoded);
  // The least a record holds is its count byte, the address and the checksum. This also keeps
  // `bytes[0]` and the data range below valid when no digits follow the type.
  if (bytes.size() < 2 + addressSize) {
    return std::string("record too short");
  }
  // The count byte covers everything after itself, hence the one added for its own place.
  if (bytes.size() != 1u + bytes[0]) {
    return "byte count " + hexNumber(bytes[0]) + " does not match the line's length";
  }
  // The checksum is the complement of the low byte of the sum before it, so the sum with it ends
  // in FF: for the line above, 0x18D + 0x72 = 0x1FF.
  if (std::accumulate(bytes.begin(), bytes.end(), 0u) % 256 != 0xFF) {
    return "checksum " + hexNumber(bytes.back()) + " is wrong";
  }
  Record record{type, bigEndian({bytes.data() + 1, addressSize}), {}};
  record.data.assign(bytes.begin() + 1 + static_cast<std::ptrdiff_t>(addressSize), bytes.end() - 1);
  return record;
}

// The state a file's records build up: how many data records so far, and whether it has ended.
class Reader {
 public:
  explicit Reader(std::uint64_t addressLimit) : builder_(addressLimit) {}

  // Takes the records in file order and returns a reason to stop, or nothing. Type 4 never
  // arrives, as decodeRecord refuses it.
  std::optional<std::string> apply(const Record& record) {
    ++records_;
    // Set anew by each record, so a data record after a count opens the file again and a closing
    // record is needed once more.
    closed_ = record.type >= 5;
    switch (record.type) {
      case 0:
        // The counter already includes this record, so 1 means first. A second S0 is refused too,
        // while a file without any is accepted.
        if (records_ != 1) {
          return std::string("header record S0 after other records");
        }
        return std::nullopt;
      case 1:
      case 2:
      case 3:
        // Records without data bytes count as well.
        ++dataRecords_;
        return builder_.add(record.address, record.data);
      case 5:
      case 6:
        // The comparison is with the data records read so far, so a count must follow the records
        // it counts.
        return checkCount(record);
      default:
        ended_ = true;
        return noData(record);
    }
  }

  [[nodiscard]] bool ended() const { return ended_; }
  [[nodiscard]] bool closed() const { return closed_; }
  // Moves the image out of the builder, which leaves the reader spent; call it once, after the
  // last record.
  ImageData finish() && { return std::move(builder_).finish(); }

 private:
  // The count fills the whole field after the byte count: S5's takes 2 to 4 bytes, S6's 3 or 4,
  // as srec_cat writes and reads them.
  [[nodiscard]] std::optional<std::string> checkCount(const Record& record) const {
    const std::size_t width =
        kAddressSize[static_cast<std::size_t>(record.type)] + record.data.size();
    // Four bytes at most also keep the shifts below well inside 64 bits.
    if (width > 4) {
      return "count field of " + std::to_string(width) + " bytes is too wide (4 at most)";
    }
    std::uint64_t count = record.address;
    // An S5 field of 00 01 00 arrives as address 0x0001 and data 00, which gives 0x000100, or 256.
    for (const std::uint8_t byte : record.data) {
      count = count << 8 | byte;
    }
    if (count != dataRecords_) {
      return "count record says " + std::to_string(count) + " data records, the file holds " +
             std::to_string(dataRecords_);
    }
    return std::nullopt;
  }

  static std::optional<std::string> noData(const Record& record) {
    if (record.data.empty()) {
      return std::nullopt;
    }
    return "record S" + std::to_string(record.type) + " must hold no data";
  }

  ImageBuilder builder_;
  std::uint64_t records_ = 0;
  std::uint64_t dataRecords_ = 0;
  bool ended_ = false;
  bool closed_ = false;  // the last record was a count or a terminator
};

// Writes what decodeRecord reads. The count is a single byte, so address, data and checksum
// together must not exceed 255; writeSRecord passes at most 16 data bytes, which makes 21 with a
// 4-byte address.
void appendRecord(std::string& out, int type, std::uint32_t address,
                  std::span<const std::uint8_t> data) {
  const std::size_t addressSize = kAddressSize[static_cast<std::size_t>(type)];
  // The sum starts as the count byte, because the checksum covers it. An empty S0 thus becomes
  // "S0030000FC".
  std::uint8_t sum = static_cast<std::uint8_t>(addressSize + data.size() + 1);
  out += 'S';
  out += static_cast<char>('0' + type);
  appendHexByte(out, sum);
  // High byte first. Address bits above the type's width are not written, so the caller must
  // choose a type wide enough.
  for (std::size_t i = addressSize; i-- > 0;) {
    const auto byte = static_cast<std::uint8_t>(address >> (8 * i));
    appendHexByte(out, byte);
    sum = static_cast<std::uint8_t>(sum + byte);
  }
  for (const std::uint8_t byte : data) {
    appendHexByte(out, byte);
    sum = static_cast<std::uint8_t>(sum + byte);
  }
  appendHexByte(out, static_cast<std::uint8_t>(~sum));
  out += '\n';
}

}  // namespace

std::variant<ImageData, FormatError> parseSRecord(std::span<const std::uint8_t> content,
                                                  std::uint64_t addressLimit) {
  Reader reader(addressLimit);
  auto lines = readRecordLines(content, reader, decodeRecord, "text after the terminating record");
  if (auto* error = std::get_if<FormatError>(&lines)) return std::move(*error);
  const std::size_t lastRecordLine = std::get<std::size_t>(lines);
  if (!reader.closed()) {
    return FormatError{lastRecordLine + 1,
                       "no count or terminating record at the end: the file may be cut short"};
  }
  return std::move(reader).finish();
}

std::string writeSRecord(const ImageData& image, int leastDataType) {
  const std::uint64_t end = image.endAddress();
  // `end` lies one past the last byte: 0x10000 still fits S1, as the last address is 0xFFFF, while
  // 0x10001 needs S2. One type serves the whole file.
  const int dataType = std::max(leastDataType, end <= 0x10000 ? 1 : end <= 0x1000000 ? 2 : 3);
  std::string out;
  appendRecord(out, 0, 0, {});
  std::uint32_t records = 0;
  for (const Segment& segment : image.segments) {
    for (std::size_t done = 0; done < segment.bytes.size(); ++records) {
      const std::uint32_t address = segment.address + static_cast<std::uint32_t>(done);
      // The first record is cut at the next 16-byte boundary: 20 bytes from 0x100A become 6 there
      // and 14 at 0x1010.
      const std::size_t size =
          std::min<std::size_t>(16 - address % 16, segment.bytes.size() - done);
      appendRecord(out, dataType, address, std::span(segment.bytes).subspan(done, size));
      done += size;
    }
  }
  if (records <= 0xFFFFFF) {  // more would not fit a count record
    // The number of records travels in the address field: 65535 still fits S5, 65536 takes S6.
    appendRecord(out, records <= 0xFFFF ? 5 : 6, records, {});
  }
  // Pairs S1 with S9, S2 with S8 and S3 with S7.
  appendRecord(out, 10 - dataType, 0, {});
  return out;
}

}  // namespace formats::detail
