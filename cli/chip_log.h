// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>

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
  explicit ChipLog(QString path);

  // Appends the record with one write while holding the file's lock, so that records of
  // several programmers or processes never interleave and a crash can only lose the last one
  // whole. A new CSV file gets its header first. The error, if any.
  [[nodiscard]] std::optional<QString> append(const ChipRecord& record) const;

  [[nodiscard]] bool csv() const { return csv_; }

 private:
  QString path_;
  bool csv_;
};

// The record as the log writes it, without the line end.
[[nodiscard]] QByteArray csvLine(const ChipRecord& record);
[[nodiscard]] QByteArray csvHeader();
[[nodiscard]] QByteArray jsonLine(const ChipRecord& record);

}  // namespace cli
