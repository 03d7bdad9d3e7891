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

// Makes a folder take no new entry while the files already in it stay writable, as a folder
// the user may not write is, and undoes it at the end. Permission bits do not stop root, so
// as root the folder gets the immutable attribute, which does. whyNot() tells what could not
// be done, for a skip.
class UnwritableFolder {
 public:
  explicit UnwritableFolder(const QString& path) : path_(QFile::encodeName(path).toStdString()) {
    if (geteuid() == 0)
      locked_ = setImmutable(true);
    else if (::chmod(path_.c_str(), 0555) == 0)
      locked_ = true;
    else
      whyNot_ = "cannot take the write permission from " + path_ + ": " + lastError();
    const std::string probe = path_ + "/probe";
    if (whyNot_.empty() && ::mkdir(probe.c_str(), 0700) == 0) {
      ::rmdir(probe.c_str());
      whyNot_ = path_ + " still takes new entries";
    }
  }
  ~UnwritableFolder() {
    if (!locked_) return;
    if (geteuid() == 0)
      setImmutable(false);
    else
      ::chmod(path_.c_str(), 0755);
  }
  UnwritableFolder(const UnwritableFolder&) = delete;
  UnwritableFolder& operator=(const UnwritableFolder&) = delete;

  [[nodiscard]] const std::string& whyNot() const { return whyNot_; }
  // The system's error for an entry the folder refuses.
  [[nodiscard]] static int refusal() { return geteuid() == 0 ? EPERM : EACCES; }

 private:
  static std::string lastError() { return std::generic_category().message(errno); }

  bool setImmutable(bool on) {
    const int fd = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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
  bool locked_ = false;
};
