// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <string>

// Makes a folder take no new entry while the files already in it stay writable, as a folder
// the user may not write is, and undoes it at the end. whyNot() tells what could not be done,
// for a skip.
class UnwritableFolder {
 public:
  explicit UnwritableFolder(const QString& path);
  ~UnwritableFolder();
  UnwritableFolder(const UnwritableFolder&) = delete;
  UnwritableFolder& operator=(const UnwritableFolder&) = delete;

  [[nodiscard]] const std::string& whyNot() const { return whyNot_; }
  // The system's words for an entry the folder refuses.
  [[nodiscard]] static QString refusal();

 private:
  void checkItRefuses();

  QString path_;
  std::string whyNot_;
  bool locked_ = false;
  std::string saved_;  // what the platform needs to undo the lock
};
