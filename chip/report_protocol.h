// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "programmer_report.h"

// The programmer's requests. An operation clears one report once and then sets only each
// request's own fields, so every other position still holds what the previous answer left.
namespace chip {

inline constexpr std::uint8_t readLargeCode = 0xD0;
inline constexpr std::uint8_t readSmallCode = 0xD1;
inline constexpr std::uint8_t writeLargeCode = 0xDF;
inline constexpr std::uint8_t writeSmallCode = 0xDC;
inline constexpr std::uint8_t blankCheckLargeCode = 0xE2;
inline constexpr std::uint8_t blankCheckSmallCode = 0xE3;
inline constexpr std::uint8_t checksumLargeCode = 0xE0;
inline constexpr std::uint8_t checksumSmallCode = 0xE1;

inline constexpr std::size_t blockBytes = 32;  // one read request's data
inline constexpr std::size_t largePageBytes = 32;
inline constexpr std::size_t smallPageBytes = 8;
inline constexpr std::size_t dataOffset = 11;  // where block and page data start in a report

[[nodiscard]] std::uint8_t readCode(std::uint8_t family);
[[nodiscard]] std::uint8_t writeCode(std::uint8_t family);
[[nodiscard]] std::uint8_t blankCheckCode(std::uint8_t family);
[[nodiscard]] std::uint8_t checksumCode(std::uint8_t family);
[[nodiscard]] std::size_t pageBytes(std::uint8_t family);

// The chip's I2C address: 1010, then the A1 and A0 pins, then the write bit 0.
[[nodiscard]] std::uint8_t DeviceSelectByte(bool a0, bool a1);

// Bytes 1-4 of a block read.
void setReadRequest(ProgrammerReport& report, std::uint8_t family, std::uint8_t deviceSelect,
                    std::uint16_t address);
// Bytes 1-4 of a page write and the page's bytes from byte 11; page holds pageBytes(family).
void setWriteRequest(ProgrammerReport& report, std::uint8_t family, std::uint8_t deviceSelect,
                     std::uint16_t address, std::span<const std::uint8_t> page);
// Bytes 1-4 of a blank check or checksum: the code, the bare select byte and the chip size
// modulo 65536, high byte first.
void setWholeChipRequest(ProgrammerReport& report, std::uint8_t code, std::uint8_t deviceSelect,
                         std::int32_t capacity);

}  // namespace chip
