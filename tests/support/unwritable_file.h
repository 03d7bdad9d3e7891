// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <string>

// Makes a file that this process cannot open for writing, as a user's write-protected file
// is, and undoes it at the end. whyNot() tells what could not be done, for a skip.
class UnwritableFile {
 public:
  explicit UnwritableFile(const QString& path);
  ~UnwritableFile();
  UnwritableFile(const UnwritableFile&) = delete;
  UnwritableFile& operator=(const UnwritableFile&) = delete;

  [[nodiscard]] const std::string& whyNot() const { return whyNot_; }
  // The system's words for a write that such a file refuses.
  [[nodiscard]] static QString refusal();

 private:
  QString path_;
  std::string whyNot_;
  bool locked_ = false;
};
