// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "i2c_bus.h"

namespace sim {

namespace {

// Carries bus conditions from the master to the attached chips. start() offers the select to every
// chip and notes in selected_ which ones acknowledged; send() and receive() then reach only those,
// until stop() or the next start(). write() and read() are whole transactions built from these
// steps, and both end in stop() whether or not a chip answered.
constexpr std::uint8_t writeSelect(std::uint8_t deviceSelect) { return deviceSelect & 0xFE; }
constexpr std::uint8_t readSelect(std::uint8_t deviceSelect) { return deviceSelect | 0x01; }

}  // namespace

EepromChip& I2cBus::attach(EepromChip chip) {
  chips_.push_back(std::make_unique<EepromChip>(std::move(chip)));
  selected_.push_back(false);
  return *chips_.back();
}

bool I2cBus::start(std::uint8_t deviceSelect) {
  ++clockedBytes_;
  bool acknowledged = false;
  for (std::size_t i = 0; i < chips_.size(); ++i) {
    // No early exit after the first acknowledge: each chip must see the START, since it ends what
    // that chip was doing.
    selected_[i] = chips_[i]->start(deviceSelect);
    acknowledged = acknowledged || selected_[i];
  }
  return acknowledged;
}

bool I2cBus::send(std::uint8_t byte) {
  ++clockedBytes_;
  bool acknowledged = false;
  for (std::size_t i = 0; i < chips_.size(); ++i) {
    if (!selected_[i]) continue;
    chips_[i]->receive(byte);
    acknowledged = true;
  }
  return acknowledged;
}

std::uint8_t I2cBus::receive() {
  ++clockedBytes_;
  std::uint8_t line = 0xFF;
  for (std::size_t i = 0; i < chips_.size(); ++i) {
    // Starting from 0xFF, the AND leaves a lone chip's byte unchanged; two chips sending 0xF0 and
    // 0x3C give 0x30.
    if (selected_[i]) line &= chips_[i]->transmit();
  }
  return line;
}

void I2cBus::stop() {
  for (std::size_t i = 0; i < chips_.size(); ++i) {
    chips_[i]->stop();
    selected_[i] = false;
  }
}

bool I2cBus::write(std::uint8_t deviceSelect, std::span<const std::uint8_t> bytes) {
  if (!start(writeSelect(deviceSelect))) {
    stop();
    return false;
  }
  for (const std::uint8_t byte : bytes) (void)send(byte);
  stop();
  return true;
}

bool I2cBus::read(std::uint8_t deviceSelect, std::span<const std::uint8_t> address,
                  std::span<std::uint8_t> out) {
  // Without an acknowledge `out` keeps its old contents.
  bool acknowledged = start(writeSelect(deviceSelect));
  if (acknowledged) {
    for (const std::uint8_t byte : address) (void)send(byte);
    acknowledged = start(readSelect(deviceSelect));
    if (acknowledged) {
      for (std::uint8_t& byte : out) byte = receive();
    }
  }
  stop();
  return acknowledged;
}

}  // namespace sim
