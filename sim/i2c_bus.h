// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "eeprom_chip.h"

namespace sim {

// The programmer's I2C bus with the chips attached to it. Open-drain: several chips that
// answer the same select all acknowledge, their data is ANDed, and nobody driving reads 0xFF.
class I2cBus {
 public:
  // References stay valid as long as the bus lives.
  EepromChip& attach(EepromChip chip);
  [[nodiscard]] std::size_t chipCount() const { return chips_.size(); }
  [[nodiscard]] EepromChip& chip(std::size_t index) { return *chips_.at(index); }

  // Bus conditions, one at a time. Each returns the acknowledge the master sees.
  [[nodiscard]] bool start(std::uint8_t deviceSelect);
  [[nodiscard]] bool send(std::uint8_t byte);
  [[nodiscard]] std::uint8_t receive();
  void stop();

  // START, select for writing, `bytes`, STOP. False when no chip acknowledged the select.
  [[nodiscard]] bool write(std::uint8_t deviceSelect, std::span<const std::uint8_t> bytes);
  // A random read: a write select with `address`, a repeated START with a read select, then
  // `out.size()` bytes, STOP. False when no chip acknowledged.
  [[nodiscard]] bool read(std::uint8_t deviceSelect, std::span<const std::uint8_t> address,
                          std::span<std::uint8_t> out);

  // Bytes clocked over the bus so far, device selects included (9 clocks each).
  [[nodiscard]] std::uint64_t clockedBytes() const { return clockedBytes_; }

 private:
  std::vector<std::unique_ptr<EepromChip>> chips_;
  std::vector<bool> selected_;
  std::uint64_t clockedBytes_ = 0;
};

}  // namespace sim
