// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QtGlobal>
#include <string>

// A disk of its own, mounted on an empty folder for one test, so that a save can run out of
// space. whyNot() tells why the disk could not be had, for a skip.
class SmallDisk {
 public:
  static constexpr qsizetype capacityBytes = 64 * 1024;

  explicit SmallDisk(const QString& mountPoint);
  ~SmallDisk();
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  [[nodiscard]] const std::string& whyNot() const { return whyNot_; }

 private:
  std::string path_;
  std::string whyNot_;
  bool mounted_ = false;
};
