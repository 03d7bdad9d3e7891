// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <system_error>

#include "unwritable_folder.h"

namespace {

std::string lastError() { return std::generic_category().message(errno); }

// Permission bits do not stop root, so as root the folder gets the immutable attribute, which
// does.
std::string setImmutable(const std::string& path, bool on) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  int flags = 0;
  bool done = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (done) {
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  std::string why;
  if (!done) why = "cannot set the immutable attribute of " + path + ": " + lastError();
  if (fd >= 0) ::close(fd);
  return why;
}

}  // namespace

UnwritableFolder::UnwritableFolder(const QString& path) : path_(path) {
  const std::string name = QFile::encodeName(path).toStdString();
  if (geteuid() == 0) {
    whyNot_ = setImmutable(name, true);
    locked_ = whyNot_.empty();
  } else if (::chmod(name.c_str(), 0555) == 0) {
    locked_ = true;
  } else {
    whyNot_ = "cannot take the write permission from " + name + ": " + lastError();
  }
  checkItRefuses();
}

UnwritableFolder::~UnwritableFolder() {
  if (!locked_) return;
  const std::string name = QFile::encodeName(path_).toStdString();
  if (geteuid() == 0)
    setImmutable(name, false);
  else
    ::chmod(name.c_str(), 0755);
}

void UnwritableFolder::checkItRefuses() {
  const std::string probe = QFile::encodeName(path_).toStdString() + "/probe";
  if (whyNot_.empty() && ::mkdir(probe.c_str(), 0700) == 0) {
    ::rmdir(probe.c_str());
    whyNot_ = QFile::encodeName(path_).toStdString() + " still takes new entries";
  }
}

QString UnwritableFolder::refusal() {
  return QString::fromLocal8Bit(std::generic_category().message(geteuid() == 0 ? EPERM : EACCES));
}
