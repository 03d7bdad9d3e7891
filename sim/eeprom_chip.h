// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "chip/chip_catalogue.h"

namespace sim {

// The catalogue's chip of that size; throws std::invalid_argument for any other size.
[[nodiscard]] const chip::ChipType& chipTypeOfCapacity(std::int32_t capacity);

// One 24Cxx serial EEPROM as an I2C slave, the way the datasheets describe it:
// - it acknowledges only its own device select byte 1010 xxx R/W, where the xxx bits are
//   A2 A1 A0 for 24С02 and the 24С32 up, A2 A1 P0 for 24С04, A2 P1 P0 for 24С08 and P2 P1 P0 for
//   24С16 (P = block bits, the high bits of the memory address);
// - after a write select it takes one address byte (24С02-16) or two (24С32 up), then data
//   bytes into its page buffer; STOP starts the write cycle, a repeated START abandons it;
// - the address counter wraps at the chip's size on reads and inside the physical page on
//   writes.
// Time is not modelled here: the chip is ready again right after STOP.
class EepromChip {
 public:
  // `pins`: the levels the address pins are wired to, bit 2 = A2, bit 1 = A1, bit 0 = A0.
  // Pins the chip has no input for (their select bits are block bits) are ignored.
  EepromChip(const chip::ChipType& type, std::uint8_t pins);
  // `contents` is cut or padded with 0xFF to the chip's size.
  EepromChip(const chip::ChipType& type, std::uint8_t pins, std::vector<std::uint8_t> contents);

  [[nodiscard]] const chip::ChipType& type() const { return type_; }
  [[nodiscard]] std::uint8_t pins() const { return pins_; }
  [[nodiscard]] std::size_t size() const { return memory_.size(); }
  [[nodiscard]] std::size_t pageBytes() const;
  [[nodiscard]] std::size_t addressBytes() const;
  [[nodiscard]] std::span<const std::uint8_t> contents() const { return memory_; }
  [[nodiscard]] std::span<std::uint8_t> contents() { return memory_; }

  // A START (or repeated START) followed by `deviceSelect`; true when the chip acknowledges.
  // Any START ends what the chip was doing, so a write without STOP is lost.
  [[nodiscard]] bool start(std::uint8_t deviceSelect);
  // The master sends a byte to the chip selected for writing: address bytes, then data.
  void receive(std::uint8_t byte);
  // The master clocks a byte out of the chip selected for reading.
  [[nodiscard]] std::uint8_t transmit();
  void stop();

 private:
  enum class Phase { Idle, Address, Data, Reading };

  [[nodiscard]] unsigned blockBitCount() const;
  [[nodiscard]] bool answersTo(std::uint8_t deviceSelect) const;
  [[nodiscard]] std::size_t nextInPage(std::size_t address) const;

  chip::ChipType type_;
  std::uint8_t pins_;
  std::vector<std::uint8_t> memory_;
  Phase phase_ = Phase::Idle;
  std::size_t counter_ = 0;  // the chip's address counter
  unsigned blockBits_ = 0;
  std::vector<std::uint8_t> addressReceived_;
  std::vector<std::pair<std::size_t, std::uint8_t>> pageBuffer_;  // in arrival order
};

}  // namespace sim
