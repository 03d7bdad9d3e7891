// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "chip/answer_timeouts.h"
#include "chip/chip_transfers.h"
#include "chip/engine_results.h"
#include "chip/progress.h"
#include "sim/eeprom_chip.h"
#include "sim/virtual_programmer.h"
#include "support/programmer_on_bus.h"

// The engine run on a virtual programmer on the virtual bus, without a front end.
class Engine : public testing::Test {
 public:
  // Kept short because a test that provokes a missing answer may have to wait the timeout out.
  static constexpr chip::AnswerTimeouts timeouts{.page = std::chrono::milliseconds(50),
                                                 .wholeChip = std::chrono::milliseconds(50)};

  // Declared before the channel, which is opened from it: members are destroyed in reverse order,
  // so the channel goes first.
  ProgrammerOnBus device;
  std::unique_ptr<chip::ReportChannel> channel;
  chip::NoProgress progress;
  chip::ChipTarget target;

  // Must run before any engine call, since the channel is null and the target unset until then.
  // The capacity alone picks the chip type.
  void plug(std::int32_t capacity, std::vector<std::uint8_t> contents) {
    const chip::ChipType& type = sim::chipTypeOfCapacity(capacity);
    device.plug(type, 0, std::move(contents));
    channel = device.open();
    target = {.family = type.family,
              .capacity = static_cast<std::size_t>(capacity),
              .deviceSelect = 0xA0};
  }
  // Exchanges count from 0, and nullopt ties the fault to no single exchange. Faults add up, so a
  // test may call this several times.
  void fault(sim::FaultKind kind, std::optional<std::size_t> exchange) {
    sim::Fault fault;
    fault.kind = kind;
    fault.atExchange = exchange;
    device.programmer().addFault(fault);
  }
  void writeProtect() { fault(sim::FaultKind::WriteProtected, std::nullopt); }
  void badStatusAt(std::size_t exchange) { fault(sim::FaultKind::BadStatus, exchange); }
  // One data byte flipped in the answer to that read, every test of the protocol passed.
  void garbleRead(std::optional<std::size_t> exchange) {
    sim::Fault fault;
    fault.kind = sim::FaultKind::GarbledRead;
    fault.atExchange = exchange;
    // A fixed seed and odds of one in one leave nothing to chance, which the exact reread counts
    // in the tests rely on.
    fault.seed = 1;
    fault.oneIn = 1;
    device.programmer().addFault(fault);
  }
  // Copied from the device itself and not read through the channel, so read faults cannot colour
  // the result.
  [[nodiscard]] std::vector<std::uint8_t> contents() const {
    const auto bytes = device.contents();
    return {bytes.begin(), bytes.end()};
  }

  // Values wrap at 256: with seed 3, byte 36 is 255 and byte 37 is 6. Two patterns with seeds 3
  // and 9 differ at every address.
  static std::vector<std::uint8_t> pattern(std::size_t size, unsigned seed = 3) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + seed);
    return bytes;
  }
};

// How an engine call ended.
enum class Ended { done, readFailed, writeFailed, readsDisagree };

// The exchange is looked at first, as whileWriting only matters when one failed. A failure of
// another kind fails the test here instead of passing as done.
inline Ended endOf(const chip::EngineFailure& failure) {
  if (failure.exchange) return failure.whileWriting ? Ended::writeFailed : Ended::readFailed;
  if (failure.disagreeingBlock) return Ended::readsDisagree;
  EXPECT_FALSE(failure.any());
  return Ended::done;
}
