// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "report_protocol.h"

#include <algorithm>
#include <cassert>

#include "chip_catalogue.h"

namespace chip {

namespace {

// Fills in the request fields of a programmer report that the caller owns: the code, the device
// select byte and an address or chip size go into bytes 1 to 4, and a page write adds its data
// from dataOffset. The chip family decides the code, the page length and where the upper address
// bits go. Block reads and page writes share setAddressFields, while whole-chip requests set the
// same four bytes themselves. The functions keep no state and send nothing.
constexpr std::uint8_t deviceSelectBase = 0xA0;
constexpr std::uint8_t a0Bit = 0x02;
constexpr std::uint8_t a1Bit = 0x04;
constexpr std::uint8_t blockBitsMask = 0x0E;  // P2 P1 P0 of a 24C16, fewer on smaller chips

std::uint8_t highByte(unsigned value) { return static_cast<std::uint8_t>((value >> 8) & 0xFF); }
std::uint8_t lowByte(unsigned value) { return static_cast<std::uint8_t>(value & 0xFF); }

// A family other than SmallFamily counts as large, here and in pageBytes and setAddressFields
// alike.
std::uint8_t byFamily(std::uint8_t family, std::uint8_t large, std::uint8_t small) {
  return family == SmallFamily ? small : large;
}

// Small chips carry the 256-byte block number in the select byte instead of a high address
// byte. The pins stay as they are: the OR only adds the block bits.
void setAddressFields(ProgrammerReport& report, std::uint8_t code, std::uint8_t family,
                      std::uint8_t deviceSelect, std::uint16_t address) {
  report[1] = code;
  if (family == SmallFamily) {
    // Address 0x0345 with select byte 0xA0: the high byte 0x03 shifts to 0x06, giving 0xA6, and
    // 0x45 goes into byte 4.
    report[2] =
        static_cast<std::uint8_t>(deviceSelect | ((highByte(address) << 1) & blockBitsMask));
    // The report is reused, so an old byte would stay here without this.
    report[3] = 0;
  } else {
    report[2] = deviceSelect;
    report[3] = highByte(address);
  }
  report[4] = lowByte(address);
}

}  // namespace

std::uint8_t readCode(std::uint8_t family) {
  return byFamily(family, readLargeCode, readSmallCode);
}
std::uint8_t writeCode(std::uint8_t family) {
  return byFamily(family, writeLargeCode, writeSmallCode);
}
std::uint8_t blankCheckCode(std::uint8_t family) {
  return byFamily(family, blankCheckLargeCode, blankCheckSmallCode);
}
std::uint8_t checksumCode(std::uint8_t family) {
  return byFamily(family, checksumLargeCode, checksumSmallCode);
}
std::size_t pageBytes(std::uint8_t family) {
  return family == SmallFamily ? smallPageBytes : largePageBytes;
}

std::uint8_t DeviceSelectByte(bool a0, bool a1) {
  return static_cast<std::uint8_t>(deviceSelectBase | (a0 ? a0Bit : 0) | (a1 ? a1Bit : 0));
}

void setReadRequest(ProgrammerReport& report, std::uint8_t family, std::uint8_t deviceSelect,
                    std::uint16_t address) {
  setAddressFields(report, readCode(family), family, deviceSelect, address);
}

void setWriteRequest(ProgrammerReport& report, std::uint8_t family, std::uint8_t deviceSelect,
                     std::uint16_t address, std::span<const std::uint8_t> page) {
  assert(page.size() == pageBytes(family));
  setAddressFields(report, writeCode(family), family, deviceSelect, address);
  // Where assert is compiled out, an overlong page is cut here instead of running on past the
  // page's length.
  std::ranges::copy(page.first(std::min(page.size(), pageBytes(family))),
                    report.begin() + dataOffset);
}

void setWholeChipRequest(ProgrammerReport& report, std::uint8_t code, std::uint8_t deviceSelect,
                         std::int32_t capacity) {
  // 65536 becomes 0, so both size bytes are zero; 32768 gives 0x80 and 0x00.
  const auto size = static_cast<unsigned>(capacity) & 0xFFFF;
  report[1] = code;
  report[2] = deviceSelect;
  report[3] = highByte(size);
  report[4] = lowByte(size);
}

}  // namespace chip
