// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "eeprom_chip.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <string>

namespace sim {

namespace {

// Simulates a 24Cxx EEPROM as a state machine driven by bus conditions. start() checks the device
// select and sets the phase; receive() first gathers the address, then fills the page buffer;
// transmit() reads memory from the address counter on; stop() commits the buffer. Neither start()
// nor stop() resets the counter, so a write select with an address followed by a read select makes
// a random read.
constexpr std::uint8_t selectFamilyMask = 0xF0;
constexpr std::uint8_t eepromFamilyCode = 0xA0;  // 1010 in the high nibble
constexpr std::uint8_t readBit = 0x01;
constexpr std::uint8_t selectBitsMask = 0x07;  // the three bits above the R/W bit
constexpr std::size_t blockBytes = 256;

}  // namespace

const chip::ChipType& chipTypeOfCapacity(std::int32_t capacity) {
  const auto found = std::ranges::find(chip::chipCatalogue, capacity, &chip::ChipType::capacity);
  if (found == chip::chipCatalogue.end()) {
    throw std::invalid_argument("no 24Cxx chip of " + std::to_string(capacity) + " bytes");
  }
  return *found;
}

EepromChip::EepromChip(const chip::ChipType& type, std::uint8_t pins)
    : EepromChip(type, pins, {}) {}

EepromChip::EepromChip(const chip::ChipType& type, std::uint8_t pins,
                       std::vector<std::uint8_t> contents)
    : type_(type), pins_(pins & selectBitsMask), memory_(std::move(contents)) {
  memory_.resize(static_cast<std::size_t>(type_.capacity), 0xFF);
}

std::size_t EepromChip::pageBytes() const {
  if (size() <= 256) return 8;
  if (size() <= 2048) return 16;
  if (size() <= 8192) return 32;
  if (size() <= 32768) return 64;
  return 128;
}

std::size_t EepromChip::addressBytes() const { return type_.family == chip::SmallFamily ? 1 : 2; }

unsigned EepromChip::blockBitCount() const {
  if (type_.family != chip::SmallFamily) return 0;
  // For a capacity that is a power of two, the trailing zeros of the block count are the address
  // bits above the first byte: 2048 bytes make 8 blocks and give 3, 256 bytes give 0.
  return static_cast<unsigned>(std::countr_zero(size() / blockBytes));
}

bool EepromChip::answersTo(std::uint8_t deviceSelect) const {
  if ((deviceSelect & selectFamilyMask) != eepromFamilyCode) return false;
  // Only real pins are compared. A small chip of 1024 bytes has 2 block bits, so the mask is (7 <<
  // 2) & 7 = 4 and A2 alone counts.
  const unsigned pinMask = (selectBitsMask << blockBitCount()) & selectBitsMask;
  const unsigned selectBits = (deviceSelect >> 1) & selectBitsMask;
  return (selectBits & pinMask) == (pins_ & pinMask);
}

bool EepromChip::start(std::uint8_t deviceSelect) {
  pageBuffer_.clear();
  addressReceived_.clear();
  if (!answersTo(deviceSelect)) {
    phase_ = Phase::Idle;
    return false;
  }
  if (deviceSelect & readBit) {
    phase_ = Phase::Reading;  // reads go on from the address counter
  } else {
    blockBits_ = (deviceSelect >> 1) & ((1U << blockBitCount()) - 1);
    phase_ = Phase::Address;
  }
  return true;
}

void EepromChip::receive(std::uint8_t byte) {
  if (phase_ == Phase::Address) {
    addressReceived_.push_back(byte);
    if (addressReceived_.size() < addressBytes()) return;
    // Block bits go above the address byte: block 3 and byte 0x10 give 0x310. With two address
    // bytes they are 0.
    std::size_t address = blockBits_;
    for (const std::uint8_t part : addressReceived_) address = (address << 8) | part;
    // The remainder keeps the counter a valid index into memory_, whatever address was sent.
    counter_ = address % size();
    phase_ = Phase::Data;
  } else if (phase_ == Phase::Data) {
    pageBuffer_.emplace_back(counter_, byte);
    counter_ = nextInPage(counter_);
  }
}

std::uint8_t EepromChip::transmit() {
  if (phase_ != Phase::Reading) return 0xFF;  // not driving the bus: the pull-up reads high
  const std::uint8_t byte = memory_[counter_];
  counter_ = (counter_ + 1) % size();
  return byte;
}

void EepromChip::stop() {
  if (phase_ == Phase::Data) {
    // Arrival order matters: data longer than a page wraps onto earlier addresses, and the later
    // byte must win.
    for (const auto& [address, byte] : pageBuffer_) memory_[address] = byte;
  }
  pageBuffer_.clear();
  addressReceived_.clear();
  phase_ = Phase::Idle;
}

std::size_t EepromChip::nextInPage(std::size_t address) const {
  const std::size_t page = pageBytes();
  // Page start plus the advanced offset: with 32-byte pages, 62 goes to 63 and 63 back to 32.
  return address - address % page + (address + 1) % page;
}

}  // namespace sim
