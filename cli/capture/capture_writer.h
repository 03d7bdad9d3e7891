// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "capture/capture_format.h"
#include "capture/capture_names.h"
#include "chip/report_channel.h"

namespace cli {

// Writes a capture while the run goes on (a run that dies still leaves what it sent) and, at
// its end, the whole file again with the run's result in the header.
class CaptureWriter {
 public:
  // `header`: the program, the arguments and the input; programmers come as they open. The
  // file is opened and its header written here, before any exchange, so that a file that
  // cannot take the capture stops the run before it touches a chip. `names`: the run's own
  // files, kept by their names alone.
  [[nodiscard]] static std::variant<std::unique_ptr<CaptureWriter>, QString> start(
      const QString& path, Capture header, NamesWithoutFolders names);
  ~CaptureWriter();
  CaptureWriter(const CaptureWriter&) = delete;
  CaptureWriter& operator=(const CaptureWriter&) = delete;

  // A channel that records every exchange of `inner` as programmer `info`'s. Programmers'
  // threads may use their channels at once.
  [[nodiscard]] std::unique_ptr<chip::ReportChannel> record(
      const hidlink::HidDeviceInfo& info, std::unique_ptr<chip::ReportChannel> inner);
  // The image file the run was given.
  void setInput(QByteArray bytes);
  // A line the run wrote to standard output.
  void output(const QString& line);
  // A serial number stamped into a chip on programmer `info`.
  void serialStamped(const hidlink::HidDeviceInfo& info, std::uint64_t number);
  // The file's reason on failure.
  [[nodiscard]] std::optional<QString> finish(int exitCode, const QString& readSha256);

  void exchanged(int programmer, char direction, const chip::ProgrammerReport& report,
                 bool answered);

 private:
  CaptureWriter(QString path, Capture header, NamesWithoutFolders names);
  // 0, or the system's error number when the text did not reach the file.
  int append(const QByteArray& text);

  QString path_;
  NamesWithoutFolders names_;
  Capture header_;
  std::vector<std::string> paths_;  // the programmers' paths as they were, in header order
  QByteArray body_;
  int descriptor_ = -1;
  std::mutex mutex_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// The arguments a replay of this run takes: --trace and --programmer left out (the replay
// names its own), and the FILE argument by its name alone, so that a replay stays in its own
// folder.
[[nodiscard]] QStringList replayArguments(const QStringList& arguments, const QString& file);

}  // namespace cli
