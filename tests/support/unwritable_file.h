// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QString>
#include <cerrno>
#include <string>
#include <system_error>

// Makes a file that this process cannot open for writing, as a user's write-protected file
// is, and undoes it at the end. Permission bits do not stop root, so as root the file gets
// the immutable attribute, which does. whyNot() tells what could not be done, for a skip.
class UnwritableFile {
 public:
  explicit UnwritableFile(const QString& path) : path_(QFile::encodeName(path).toStdString()) {
    if (geteuid() == 0)
      immutable_ = setImmutable(true);
    else if (::chmod(path_.c_str(), 0444) != 0)
      whyNot_ = "cannot take the write permission from " + path_ + ": " + lastError();
    if (whyNot_.empty() && QFile(path).open(QIODevice::ReadWrite))
      whyNot_ = path_ + " can still be opened for writing";
  }
  ~UnwritableFile() {
    if (immutable_) setImmutable(false);
  }
  UnwritableFile(const UnwritableFile&) = delete;
  UnwritableFile& operator=(const UnwritableFile&) = delete;

  [[nodiscard]] const std::string& whyNot() const { return whyNot_; }

 private:
  static std::string lastError() { return std::generic_category().message(errno); }

  bool setImmutable(bool on) {
    const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    int flags = 0;
    bool done = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
      flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
      done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    if (!done) whyNot_ = "cannot set the immutable attribute of " + path_ + ": " + lastError();
    if (fd >= 0) ::close(fd);
    return done;
  }

  std::string path_;
  std::string whyNot_;
  bool immutable_ = false;
};
