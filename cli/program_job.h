// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <variant>

#include "chip_jobs.h"
#include "chip_log.h"
#include "link/hid_backend.h"
#include "serial_numbers.h"
#include "serial_state.h"

// Chip after chip on one programmer: optional erase or blank check, the write with its
// read-back, the serial number stamped into the image, one log record each.
namespace cli {

// With a stamp: the number for the next chip, or why there is none. `take` false only looks
// (a dry run), leaving the number for a later run.
using SerialSource = std::function<SerialReservation(bool take)>;

struct ProductionRun {
  JobOrder order;  // a write; its file is the image before the stamp
  std::optional<SerialStamp> stamp;
  SerialSource serial;  // with a stamp
  const ChipLog* log = nullptr;
  bool eraseFirst = false;
  bool blankFirst = false;
  std::optional<std::uint64_t> repeat;  // none: until `next` says stop
  QString pins;                         // as the log names them
};

struct ChipOutcome {
  std::size_t index = 0;  // from 1 on this programmer
  std::optional<std::uint64_t> serial;
  JobResult result;
  std::size_t exchanges = 0;
  std::chrono::duration<double> elapsed{0};  // the whole step, erase or blank check included
};

struct ProductionTally {
  std::size_t good = 0;
  std::size_t failed = 0;
  ExitCode code = ExitCode::success;  // the worst of its chips, or why the loop ended
  QString error;                      // why the loop ended early, if it did
  JobResult last;
  std::chrono::duration<double> elapsed{0};
};

// Between chips: true to go on with the next one.
using NextChip = std::function<bool()>;
// After each chip, on the programmer's thread.
using ChipReport = std::function<void(const ChipOutcome&)>;

[[nodiscard]] ProductionTally runProduction(TracedChannel& channel,
                                            const hidlink::HidDeviceInfo& programmer,
                                            const ProductionRun& run, chip::Progress& progress,
                                            const NextChip& next, const ChipReport& report);

// The log's record of one chip.
[[nodiscard]] ChipRecord chipRecord(const hidlink::HidDeviceInfo& programmer,
                                    const ProductionRun& run, const ChipOutcome& chip);

}  // namespace cli
