// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <variant>

#include "programmer_answers.h"
#include "progress.h"
#include "report_channel.h"

namespace chip {

// What an operation asks before it changes the chip; only Yes goes ahead.
enum class Question { writeChip, eraseChip };

// A checksum comparison whose answer passed its tests: the programmer's sum and the image's.
struct ChecksumComparison {
  std::uint32_t chipChecksum = 0;
  std::uint32_t imageChecksum = 0;

  friend bool operator==(const ChecksumComparison&, const ChecksumComparison&) = default;
};

// What the read-back after a write found when a written page does not hold what was sent.
// `noPageTook`: not one written page changed to what was sent, as when the chip's
// write-protect pin holds every write off.
struct WrittenPagesNotHeld {
  std::size_t pagesWritten = 0;
  std::size_t pagesNotHeld = 0;
  std::size_t firstAddress = 0;  // the first byte that differs from what was sent
  bool noPageTook = false;

  friend bool operator==(const WrittenPagesNotHeld&, const WrittenPagesNotHeld&) = default;
};

// What reading the chip against the image found; no differing byte: the chip holds the image.
struct ComparedWithChip {
  std::size_t differingBytes = 0;
  std::size_t firstAddress = 0;  // with differing bytes only

  friend bool operator==(const ComparedWithChip&, const ComparedWithChip&) = default;
};

// What an operation tells the user when it ends: the verdict on the first failing answer, or
// what a blank check, a checksum comparison, a write's read-back or a comparison with the chip
// found. The window puts it into words.
using OperationReport = std::variant<Verdict, BlankCheckRecord, ChecksumComparison,
                                     WrittenPagesNotHeld, ComparedWithChip>;

// What a chip operation needs from the window. The main window implements it; tests record.
// The progress is the window's bar.
class OperationHost : public Progress {
 public:
  virtual ~OperationHost() = default;

  [[nodiscard]] virtual bool DeviceActive() const = 0;
  // Opens the held programmer's path. A failed open yields a channel that answers nothing, so
  // the first exchange reports it. Null when another program is busy with the programmer: the
  // host has told the user, and the operation does not start.
  [[nodiscard]] virtual std::unique_ptr<ReportChannel> openProgrammer() = 0;
  [[nodiscard]] virtual bool pinA0() const = 0;
  [[nodiscard]] virtual bool pinA1() const = 0;

  // Modal: the operation goes on once the user has read it.
  virtual void tell(const OperationReport& report) = 0;
  [[nodiscard]] virtual bool confirm(Question question) = 0;
  // Lets pending window events run between exchanges.
  virtual void processEvents() = 0;
  // True once the user has asked to close the window: the operation ends at the next exchange.
  [[nodiscard]] bool stopRequested() const override = 0;

  virtual void FillBuffer() = 0;
  virtual void MPHexToArray() = 0;
};

}  // namespace chip
