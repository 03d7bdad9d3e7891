// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "chip/programmer_report.h"
#include "i2c_bus.h"
#include "programmer_firmware.h"
#include "timing_model.h"

namespace sim {

// Faults the programmer shows on demand. Exchanges are counted from 0 over the programmer's
// life (see VirtualProgrammer::exchangeCount), so a test picks one exactly and a run repeats.
enum class FaultKind {
  NoAnswer,         // the request is lost before the programmer acts on it: no answer comes
  WrongMarkers,     // answer bytes 2 and 3 swapped to 0x55 0xAA (meant for reads and writes)
  DifferingCopies,  // the copy of record byte `recordByte` (answer byte 10 + recordByte) flipped
  BadStatus,        // the record status (answer bytes 1 and 11) replaced by `status`
  Unplug,           // the programmer is pulled out while it works on the request
  NeverAnswers,     // from this exchange on the programmer hangs: every read waits its timeout
  OtherCode,        // answer byte 1 holds another command code; the rest is the true answer
  ShortAnswer,      // the answer report is cut short after `answerBytes` payload bytes
  FailedWrite,      // the host's write of the request fails: the programmer never acts on it
  LateAnswer,       // the answer comes only after the host's read gave up waiting for it
  LosesWrite,       // a page write is confirmed, but the chip keeps its first byte inverted
  WriteProtected,   // the chip's WP pin is high: page writes are acknowledged, nothing changes
  GarbledRead,      // a read answer, passing every test, with one data byte flipped; which
                    // exchanges and bytes follow from `seed`, about one read in `oneIn`
};

struct Fault {
  FaultKind kind = FaultKind::NoAnswer;
  // The exchange it hits. None: the next one (Unplug, NeverAnswers) or every exchange (the
  // others).
  std::optional<std::size_t> atExchange;
  std::size_t recordByte = 5;   // DifferingCopies: 1-9
  std::uint8_t status = 0x00;   // BadStatus
  std::size_t answerBytes = 3;  // ShortAnswer: 1-63, here the code and both markers
  std::uint64_t seed = 0;       // GarbledRead
  std::uint64_t oneIn = 8;      // GarbledRead
};

// What becomes of one request.
enum class Delivery { Answer, Dropped, Hang, Unplug, WriteFailed };

struct Outcome {
  Delivery delivery = Delivery::Answer;
  chip::ProgrammerReport answer{};  // byte 0 the report ID 0; only with Delivery::Answer
  std::chrono::microseconds latency{0};
  std::size_t answerBytes = chip::reportBytes - 1;  // payload bytes the report carries
  bool late = false;                                // due only once the host's read has given up
};

struct LoggedExchange {
  std::size_t index = 0;
  chip::ProgrammerReport request{};
  std::optional<chip::ProgrammerReport> answer;  // none when no answer came
};

// The USB programmer: its firmware on an I2C bus of 24Cxx chips, with faults on demand, an
// optional timing model and a log of every request and answer. It knows nothing of USB: the
// virtual HID bus hands it the requests written to its device. Like a real one, it serves one
// connection at a time: its log and exchange count belong to the thread driving that
// connection, and are read by others only after it is closed.
class VirtualProgrammer {
 public:
  [[nodiscard]] I2cBus& bus() { return bus_; }
  // Attaches a chip to the bus and returns it, for tests to fill and inspect.
  EepromChip& attach(EepromChip chip) { return bus_.attach(std::move(chip)); }

  void addFault(Fault fault);
  // Also ends a hang: the programmer answers again, as after a power cycle.
  void clearFaults();
  void setTiming(const TimingModel& timing) { timing_ = timing; }
  [[nodiscard]] const TimingModel& timing() const { return timing_; }

  // Handles one request (65 bytes, byte 0 the report ID).
  [[nodiscard]] Outcome exchange(const chip::ProgrammerReport& request);

  [[nodiscard]] const std::vector<LoggedExchange>& log() const { return log_; }
  void clearLog() { log_.clear(); }
  // Requests received so far: the index the next one gets.
  [[nodiscard]] std::size_t exchangeCount() const { return exchangeCount_; }

 private:
  [[nodiscard]] bool hits(const Fault& fault, std::size_t index) const;
  [[nodiscard]] std::optional<Delivery> lostDelivery(std::size_t index);
  void corrupt(chip::ProgrammerReport& answer, std::size_t index) const;
  void shape(Outcome& outcome, std::size_t index) const;
  [[nodiscard]] bool writeProtected(const chip::ProgrammerReport& request, std::size_t index) const;
  [[nodiscard]] chip::ProgrammerReport spoilWrite(const chip::ProgrammerReport& request,
                                                  std::size_t index) const;

  I2cBus bus_;
  std::vector<Fault> faults_;
  TimingModel timing_;
  std::vector<LoggedExchange> log_;
  std::size_t exchangeCount_ = 0;
  bool hung_ = false;
};

}  // namespace sim
