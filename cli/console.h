// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

#include "chip_jobs.h"

namespace cli {

// Standard output and error, shared by the programmers' threads: whole lines, never mixed,
// and on a terminal one progress line redrawn in place beneath them.
class Console {
 public:
  // `liveProgress`: draw the progress line (standard error is a terminal and output is wanted).
  explicit Console(bool liveProgress);
  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  void out(const QString& line);
  void err(const QString& line);
  // Every line given to out() is also given to `copy` (a capture keeps what the run printed).
  void copyOutput(std::function<void(const QString&)> copy) { copy_ = std::move(copy); }

  // The progress of one programmer's job.
  [[nodiscard]] chip::Progress& task(const QString& programmer);
  // Progress goes to standard error as JSON Lines, one object a line, for a program that
  // runs this one; no progress line is drawn.
  void tellProgressAsJson();
  // Clears the progress line for good.
  void endProgress();

 private:
  class Task;
  void write(std::FILE* stream, const QString& line);
  void progressChanged(bool force);
  void tellJson(Task& task, bool force);
  [[nodiscard]] QString progressLine() const;

  std::mutex mutex_;
  bool live_;
  bool drawn_ = false;
  bool json_ = false;
  std::chrono::steady_clock::time_point lastDraw_{};
  std::vector<std::unique_ptr<Task>> tasks_;
  std::function<void(const QString&)> copy_;
};

}  // namespace cli
