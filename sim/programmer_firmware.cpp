// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "programmer_firmware.h"

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

namespace sim {

namespace {

// Plays the programmer's side of the report protocol. runRequest() picks the command by request
// byte 1 and tells a helper whether the memory address takes two bytes. Block reads and page
// writes make one bus transaction and mark the answer on success; blank checks and checksums read
// a whole range through scan(), build a record and have recordAnswer() place it twice. No state is
// kept here between requests: what persists is in the chips on the bus.
constexpr std::size_t readBlockBytes = 32;
constexpr std::size_t largePageBytes = 32;
constexpr std::size_t smallPageBytes = 8;
constexpr std::size_t fullScanBytes = 65536;  // a size of 0 in a 16-bit field
constexpr std::uint32_t checksumMask = 0xFFFFFF;
constexpr std::uint8_t checksumStatus = 0x55;  // the firmware's "done"; the host ignores it

// The memory address as the request carries it, in the order the chip expects.
std::vector<std::uint8_t> addressBytes(const chip::ProgrammerReport& request, bool twoBytes) {
  if (twoBytes) return {request[3], request[4]};
  // Byte 3 is not sent to a small chip, whose higher address bits travel in the device select.
  return {request[4]};
}

// Called only after an acknowledged transfer; otherwise the zeros the answer starts with tell the
// host of the failure.
void markAnswered(chip::ProgrammerReport& answer) {
  answer[2] = answerMarkerFirst;
  answer[3] = answerMarkerSecond;
}

FirmwareAnswer readBlock(I2cBus& bus, const chip::ProgrammerReport& request, bool twoBytes) {
  FirmwareAnswer result;
  chip::ProgrammerReport& answer = result.answer;
  answer[1] = request[1];
  answer[4] = request[3];
  answer[5] = request[4];
  // A view into the answer itself, so the bus read fills bytes 11-42 in place.
  const auto data = std::span(answer).subspan(dataOffset, readBlockBytes);
  if (bus.read(request[2], addressBytes(request, twoBytes), data)) {
    markAnswered(answer);
  } else {
    std::ranges::fill(data, 0);
  }
  return result;
}

FirmwareAnswer writePage(I2cBus& bus, const chip::ProgrammerReport& request, bool twoBytes) {
  // The length follows the command, not the attached chip's page size: a 16-byte page takes two
  // small writes.
  const std::size_t pageBytes = twoBytes ? largePageBytes : smallPageBytes;
  std::vector<std::uint8_t> bytes = addressBytes(request, twoBytes);
  const auto page = std::span(request).subspan(dataOffset, pageBytes);
  // Address and data must go out in one transaction, as the chip stores the data at STOP and a new
  // write select expects an address again.
  bytes.insert(bytes.end(), page.begin(), page.end());

  FirmwareAnswer result;
  result.answer[1] = request[1];
  result.answer[4] = request[3];
  result.answer[5] = request[4];
  if (bus.write(request[2], bytes)) {
    markAnswered(result.answer);
    result.pageWrites = 1;
  }
  return result;
}

// The first `size` bytes seen from address 0 on, or nothing when no chip answers.
std::optional<std::vector<std::uint8_t>> scan(I2cBus& bus, const chip::ProgrammerReport& request,
                                              bool twoBytes) {
  std::size_t size = static_cast<std::size_t>(request[3] << 8 | request[4]);
  if (size == 0) size = fullScanBytes;
  // A size above the chip's capacity is allowed: the read wraps, so 8192 bytes from a 4096-byte
  // chip hold its contents twice, and a checksum counts them twice.
  std::vector<std::uint8_t> bytes(size);
  const std::vector<std::uint8_t> start(twoBytes ? 2 : 1, 0);
  if (!bus.read(request[2], start, bytes)) return std::nullopt;
  return bytes;
}

using Record = std::array<std::uint8_t, recordBytes + 1>;  // numbered 1-9 like the answer

// Bytes left unset stay 0, which makes this header the complete record when no chip answers.
Record recordHeader(const chip::ProgrammerReport& request, std::uint8_t status) {
  Record record{};
  record[1] = status;
  record[2] = request[2];
  record[3] = request[3];
  record[4] = request[4];
  return record;
}

Record blankCheckRecord(I2cBus& bus, const chip::ProgrammerReport& request, bool twoBytes) {
  const auto bytes = scan(bus, request, twoBytes);
  if (!bytes) return recordHeader(request, statusNoChip);
  const auto found = std::ranges::find_if(*bytes, [](std::uint8_t b) { return b != 0xFF; });
  if (found == bytes->end()) {
    Record record = recordHeader(request, statusBlank);
    // The offset bytes stay 0, as they also do when the very first byte is in use; the status and
    // this value tell the two cases apart.
    record[9] = 0xFF;
    return record;
  }
  const auto offset = static_cast<std::size_t>(found - bytes->begin());
  Record record = recordHeader(request, statusNotBlank);
  // A scan has at most 65536 bytes, so the offset fits in two: 0x0123 is stored as 0x01, 0x23.
  record[6] = static_cast<std::uint8_t>(offset >> 8);
  record[7] = static_cast<std::uint8_t>(offset);
  record[9] = *found;
  return record;
}

Record checksumRecord(I2cBus& bus, const chip::ProgrammerReport& request, bool twoBytes) {
  const auto bytes = scan(bus, request, twoBytes);
  if (!bytes) return recordHeader(request, statusNoChip);
  std::uint32_t sum = 0;
  for (const std::uint8_t byte : *bytes) sum += byte;
  // The largest sum, 65536 * 255 = 16711680, still fits in 24 bits, so the mask cuts nothing off.
  sum &= checksumMask;
  Record record = recordHeader(request, checksumStatus);
  // Low byte first, unlike the blank check's offset: 0x012345 is stored as 0x45, 0x23, 0x01.
  record[6] = static_cast<std::uint8_t>(sum);
  record[7] = static_cast<std::uint8_t>(sum >> 8);
  record[8] = static_cast<std::uint8_t>(sum >> 16);
  return record;
}

// Records count from 1, hence the i - 1: record[1] lands in answer bytes 1 and 11, record[9] in 9
// and 19. Byte 1 then holds the status, so these answers do not repeat the command code.
FirmwareAnswer recordAnswer(const Record& record) {
  FirmwareAnswer result;
  for (std::size_t i = 1; i <= recordBytes; ++i) {
    result.answer[recordOffset + i - 1] = record[i];
    result.answer[recordCopyOffset + i - 1] = record[i];
  }
  return result;
}

}  // namespace

FirmwareAnswer runRequest(I2cBus& bus, const chip::ProgrammerReport& request) {
  switch (request[1]) {
    case request::readLarge:
      return readBlock(bus, request, true);
    case request::readSmall:
      return readBlock(bus, request, false);
    case request::writeLarge:
      return writePage(bus, request, true);
    case request::writeSmall:
      return writePage(bus, request, false);
    case request::blankCheckLarge:
      return recordAnswer(blankCheckRecord(bus, request, true));
    case request::blankCheckSmall:
      return recordAnswer(blankCheckRecord(bus, request, false));
    case request::checksumLarge:
      return recordAnswer(checksumRecord(bus, request, true));
    case request::checksumSmall:
      return recordAnswer(checksumRecord(bus, request, false));
    default: {
      FirmwareAnswer unknown;
      unknown.answer[1] = request[1];
      return unknown;
    }
  }
}

}  // namespace sim
