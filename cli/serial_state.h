// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <cstdint>
#include <mutex>
#include <variant>

namespace cli {

// Hands out serial numbers, each once. With a state file the next number lives there: every
// reservation locks the file, takes its number, writes the following one and syncs it before
// returning, so programmers' threads, other processes sharing the file and a run killed at
// any moment can skip a number but never see one twice. Without a file the numbers live in
// this object only.
class SerialCounter {
 public:
  // The file is created holding `start` when missing; an existing file's number wins.
  SerialCounter(QString stateFile, std::uint64_t start, std::uint64_t step);

  // The number for the next chip, or why there is none.
  [[nodiscard]] std::variant<std::uint64_t, QString> reserve();
  // The number reserve() would give now, left for it (a dry run shows it).
  [[nodiscard]] std::variant<std::uint64_t, QString> peek();

 private:
  [[nodiscard]] std::variant<std::uint64_t, QString> fromFile(bool take);
  [[nodiscard]] std::variant<std::uint64_t, QString> advance(std::uint64_t number);

  std::mutex mutex_;
  QString stateFile_;
  std::uint64_t next_;
  std::uint64_t step_;
};

}  // namespace cli
