// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>

#include "chip/programmer_report.h"
#include "i2c_bus.h"

namespace sim {

// The requests the programmer knows: each command in a two-address-byte (24С32 up) and a
// one-address-byte (24С02-16) form.
namespace request {
inline constexpr std::uint8_t readLarge = 0xD0;
inline constexpr std::uint8_t readSmall = 0xD1;
inline constexpr std::uint8_t writeLarge = 0xDF;
inline constexpr std::uint8_t writeSmall = 0xDC;
inline constexpr std::uint8_t blankCheckLarge = 0xE2;
inline constexpr std::uint8_t blankCheckSmall = 0xE3;
inline constexpr std::uint8_t checksumLarge = 0xE0;
inline constexpr std::uint8_t checksumSmall = 0xE1;
}  // namespace request

inline constexpr std::uint8_t answerMarkerFirst = 0xAA;   // answer byte 2
inline constexpr std::uint8_t answerMarkerSecond = 0x55;  // answer byte 3
inline constexpr std::uint8_t statusBlank = 0x55;
inline constexpr std::uint8_t statusNotBlank = 0xAA;
inline constexpr std::uint8_t statusNoChip = 0x00;  // no chip acknowledged the select
inline constexpr std::size_t dataOffset = 11;
inline constexpr std::size_t recordOffset = 1;
inline constexpr std::size_t recordCopyOffset = 11;
inline constexpr std::size_t recordBytes = 9;

struct FirmwareAnswer {
  chip::ProgrammerReport answer{};
  std::size_t pageWrites = 0;  // write cycles started on the chip
};

// What the programmer's firmware makes of one request on its I2C bus. Answers, byte 0 the
// report ID 0 and every byte not named here 0:
// - read (0xD0 two address bytes from request bytes 3 and 4, 0xD1 one from byte 4; the select
//   is byte 2 as sent, block bits included): 1 the code, 2-3 0xAA 0x55, 4-5 request bytes 3-4,
//   11-42 the 32 bytes read from that address on (sequential read, wrapping at the chip's end);
// - write (0xDF 32 bytes from 11-42, 0xDC 8 bytes from 11-18, addressed like the read): 1 the
//   code, 2-3 0xAA 0x55, 4-5 request bytes 3-4;
// - blank check (0xE2, 0xE3) and checksum (0xE0, 0xE1) scan the first `size` bytes (request
//   bytes 3-4, high first, 0 meaning 65536) from address 0 with the select of byte 2. A 9-byte
//   record at 1-9 and the same at 11-19: 1 the status, 2 the select, 3-4 the size as sent,
//   then for the blank check 6-7 the offset of the first byte that is not 0xFF (high first) and
//   9 its value (0, 0 and 0xFF on a blank chip), for the checksum 6-8 the 24-bit byte sum, low
//   byte first. The checksum's status is 0x55.
// When no chip acknowledges, read and write answers have 0 where the markers go and records
// have the status 0x00 with nothing found and a sum of 0. An unknown code is answered with
// byte 1 the code and nothing else.
[[nodiscard]] FirmwareAnswer runRequest(I2cBus& bus, const chip::ProgrammerReport& request);

}  // namespace sim
