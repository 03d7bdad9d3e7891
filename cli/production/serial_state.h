// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <variant>

#include "exit_codes.h"
#include "files/shared_file.h"
#include "production/serial_numbers.h"

namespace cli {

// A serial number, or why there is none: a state file that cannot be read, written or holds no
// number (a file error), or a number that does not fit the stamp or has no next one within 64
// bits (a usage error, as a --serial-start that does not fit is).
using SerialReservation = std::variant<std::uint64_t, RunProblem>;

// Hands out serial numbers, each once. With a state file the next number lives there: every
// reservation takes the lock, reads the number, and replaces the file with the following one
// (a new file synced and renamed over it) before returning, so programmers' threads, other
// processes sharing the file and a run killed at any moment can skip a number but never see
// one twice. The lock is held on a companion file, STATE.lock, which the rename leaves alone.
// A state file that exists must hold a number: an empty or damaged one stops every run rather
// than start the numbers again. Without a file the numbers live in this object only.
class SerialCounter {
 public:
  struct Settings {
    QString stateFile;  // none: numbers from `start` for this run only
    SerialStamp stamp;
    std::uint64_t start = 1;
    std::uint64_t step = 1;
  };

  // Before any chip: the state file read and its number (or `start`) found usable, and the
  // lock companion opened, created when missing. A dry run changes no file, so it opens no
  // companion either.
  [[nodiscard]] static std::variant<std::unique_ptr<SerialCounter>, RunProblem> open(
      Settings settings, bool dryRun);

  // The number for the next chip, taken for good. A number that cannot be used is not taken:
  // the next run meets it again, before any chip.
  [[nodiscard]] SerialReservation reserve();
  // The number reserve() would give now, left for it (a dry run shows it).
  [[nodiscard]] SerialReservation peek();

 private:
  explicit SerialCounter(Settings settings);

  [[nodiscard]] SerialReservation current() const;
  [[nodiscard]] SerialReservation stored() const;
  [[nodiscard]] SerialReservation usable(std::uint64_t number) const;
  [[nodiscard]] std::optional<RunProblem> store(std::uint64_t next) const;

  std::mutex mutex_;
  Settings settings_;
  std::uint64_t next_;
  std::optional<files::SharedFile> lock_;
};

// The companion file a state file's lock is held on.
[[nodiscard]] QString stateLockFile(const QString& stateFile);

}  // namespace cli
