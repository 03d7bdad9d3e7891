// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace sim {

inline constexpr std::uint32_t standardModeClockHz = 100'000;
inline constexpr std::uint32_t fastModeClockHz = 400'000;

// How long the real programmer takes to answer: a USB full-speed interrupt transfer each way
// (about one frame), the bytes clocked on the I2C bus (9 clocks a byte) and the chip's write
// cycle after each page. Off, every answer is ready at once; tests run that way.
struct TimingModel {
  bool enabled = false;
  std::chrono::microseconds usbRoundTrip{1000};
  std::uint32_t i2cClockHz = fastModeClockHz;
  std::chrono::microseconds writeCycle{5000};

  [[nodiscard]] std::chrono::microseconds latency(std::uint64_t clockedBytes,
                                                  std::size_t pageWrites) const {
    if (!enabled) return std::chrono::microseconds{0};
    constexpr std::uint64_t clocksPerByte = 9;
    constexpr std::uint64_t microsecondsPerSecond = 1'000'000;
    const std::chrono::microseconds onBus{clockedBytes * clocksPerByte * microsecondsPerSecond /
                                          i2cClockHz};
    return usbRoundTrip + onBus + writeCycle * static_cast<long>(pageWrites);
  }
};

}  // namespace sim
