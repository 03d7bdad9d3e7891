// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "immutable_attribute_posix.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

// Switches the immutable attribute of one file or folder by reading its inode flags, changing that
// single bit and writing them back, so the other flags survive.
std::string lastErrorText() { return std::generic_category().message(errno); }

std::string setImmutable(const std::string& path, bool on, int openFlags) {
  const int fd = ::open(path.c_str(), openFlags | O_CLOEXEC);
  int flags = 0;
  bool done = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (done) {
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  std::string why;
  // The error text is taken before close, which could overwrite errno.
  if (!done) why = "cannot set the immutable attribute of " + path + ": " + lastErrorText();
  if (fd >= 0) ::close(fd);
  return why;
}
