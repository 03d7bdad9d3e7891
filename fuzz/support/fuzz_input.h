// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace fuzz {

// Takes a fuzzer's bytes from the front. Once they run out every value is 0, so any input,
// the empty one included, is a complete script.
class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size) : bytes_(data, size) {}

  [[nodiscard]] bool empty() const { return next_ >= bytes_.size(); }
  [[nodiscard]] std::uint8_t byte() { return empty() ? 0 : bytes_[next_++]; }
  [[nodiscard]] bool flag() { return (byte() & 1) != 0; }
  // A value in [0, bound); bound must be at most 256.
  [[nodiscard]] unsigned below(unsigned bound) { return bound == 0 ? 0 : byte() % bound; }
  [[nodiscard]] std::uint16_t word() {
    const unsigned high = byte();
    return static_cast<std::uint16_t>(high << 8 | byte());
  }
  // Fills `out` from the input; what the input lacks is 0.
  void fill(std::span<std::uint8_t> out) {
    for (std::uint8_t& value : out) value = byte();
  }
  // The rest of the input, consumed.
  [[nodiscard]] std::span<const std::uint8_t> rest() {
    const auto tail = empty() ? std::span<const std::uint8_t>{} : bytes_.subspan(next_);
    next_ = bytes_.size();
    return tail;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t next_ = 0;
};

}  // namespace fuzz
