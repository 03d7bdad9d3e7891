// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <variant>

#include "files/shared_file.h"

// One record per chip, appended to a file: CSV when its name ends in .csv, else JSON Lines.
namespace cli {

struct ChipRecord {
  QDateTime time;  // UTC
  QString programmerSerial;
  QString programmerPath;
  QString chip;
  QString pins;  // "A0", "A1", "A0 A1" or empty
  std::optional<std::uint64_t> serial;
  QString result;
  int exitCode = 0;
  std::optional<std::size_t> failedAt;
  QString failure;
  std::size_t exchanges = 0;
  double seconds = 0;
  QString crc32;
  QString sha256;
};

class ChipLog {
 public:
  // The log opened for appending, created when missing, before any chip is touched: a name that
  // can take no records (a folder, a device, a named pipe, a missing folder) stops the run
  // before it starts, never after a chip has taken its number. The error, naming the file.
  [[nodiscard]] static std::variant<std::unique_ptr<ChipLog>, QString> open(const QString& path);

  // Appends the record with one write while holding the file's lock, so that records of
  // several programmers or processes never interleave and a crash can only lose the last one
  // whole. A new CSV file gets its header first. The error, if any.
  [[nodiscard]] std::optional<QString> append(const ChipRecord& record) const;

  [[nodiscard]] bool csv() const { return csv_; }

 private:
  explicit ChipLog(files::SharedFile file);

  files::SharedFile file_;
  bool csv_;
  // The file's lock keeps processes apart, not the programmers' threads that share it.
  mutable std::mutex turn_;
};

// The record as the log writes it, without the line end.
[[nodiscard]] QByteArray csvLine(const ChipRecord& record);
[[nodiscard]] QByteArray csvHeader();
[[nodiscard]] QByteArray jsonLine(const ChipRecord& record);

}  // namespace cli
