// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <sys/mount.h>

#include <QFile>
#include <QString>
#include <cerrno>
#include <string>
#include <system_error>

// A disk of its own, mounted on an empty folder for one test, so that a save can run out of
// space. Mounting takes root; whyNot() tells why the disk could not be had, for a skip.
class SmallDisk {
 public:
  static constexpr qsizetype capacityBytes = 64 * 1024;

  explicit SmallDisk(const QString& mountPoint)
      : path_(QFile::encodeName(mountPoint).toStdString()) {
    if (::mount("tmpfs", path_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") == 0)
      mounted_ = true;
    else
      whyNot_ =
          "cannot mount a 64 KiB tmpfs on " + path_ + ": " + std::generic_category().message(errno);
  }
  ~SmallDisk() {
    if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  [[nodiscard]] const std::string& whyNot() const { return whyNot_; }

 private:
  std::string path_;
  std::string whyNot_;
  bool mounted_ = false;
};
