// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <variant>

#include "capture_writer.h"
#include "console.h"
#include "options.h"
#include "program_job.h"
#include "replay_rig.h"

namespace cli {

// A run that stamps serial numbers, logs each chip or loops over chips (program): one loop
// per programmer, sharing the numbers, the log and the tally.
class Production {
 public:
  // Whether the options ask for one.
  [[nodiscard]] static bool wanted(const Options& options);
  // Why these options cannot loop over chips on `programmers` programmers, if they cannot.
  [[nodiscard]] static std::optional<QString> problem(const Options& options,
                                                      std::size_t programmers);

  // Opens what the run keeps writing to, the log and the serial numbers' state, and checks
  // the first number, before any programmer is touched: a bad name or state stops the run
  // there. A dry run writes no log record, so it leaves the log alone. A replay takes each
  // programmer's serial numbers from the capture and leaves the state file and the log alone:
  // it repeats a run, it makes no chips. A capture records the numbers stamped.
  [[nodiscard]] static std::variant<std::unique_ptr<Production>, RunProblem> start(
      const Options& options, const JobOrder& order, Console& console, const ReplayRig* replay,
      CaptureWriter* capture);

  // The loop on one programmer, on its thread; the result of its last chip, with the worst
  // exit code of all and the chips counted.
  [[nodiscard]] JobResult run(TracedChannel& channel, const hidlink::HidDeviceInfo& info,
                              const QString& name, chip::Progress& progress);

  // Chips good and failed, and the rate per hour.
  [[nodiscard]] QString summary() const;

 private:
  Production(const Options& options, const JobOrder& order, Console& console,
             const ReplayRig* replay, CaptureWriter* capture,
             std::unique_ptr<SerialCounter> counter, std::unique_ptr<ChipLog> log);

  [[nodiscard]] bool nextChip();
  void tell(const QString& name, const ChipOutcome& chip);
  [[nodiscard]] QString serialWords(std::uint64_t serial) const;
  [[nodiscard]] SerialSource serialsFor(const hidlink::HidDeviceInfo& info);

  const Options& options_;
  Console& console_;
  const ReplayRig* replay_;
  CaptureWriter* capture_;
  std::unique_ptr<SerialCounter> counter_;  // with a stamp, unless replayed
  std::unique_ptr<ChipLog> log_;
  ProductionRun run_;
  bool prompt_;
  std::mutex mutex_;
  std::size_t good_ = 0;
  std::size_t failed_ = 0;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace cli
