// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>

#include "node_access.h"

namespace hidlink {

namespace {

std::string userName(uid_t uid) {
  const passwd* entry = ::getpwuid(uid);
  return entry != nullptr ? entry->pw_name : std::to_string(uid);
}

std::string groupName(gid_t gid) {
  const group* entry = ::getgrgid(gid);
  return entry != nullptr ? entry->gr_name : std::to_string(gid);
}

}  // namespace

NodeAccess nodeAccess(const std::string& path) {
  NodeAccess access;
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) {
    access.openError = errno;
    return access;
  }
  access.exists = true;
  access.owner = userName(status.st_uid);
  access.group = groupName(status.st_gid);
  access.mode = status.st_mode & 07777;
  // udev's uaccess tag grants the seat's user through an ACL entry.
  access.hasAcl = ::getxattr(path.c_str(), "system.posix_acl_access", nullptr, 0) > 0;
  access.mayReadAndWrite = ::access(path.c_str(), R_OK | W_OK) == 0;
  // Non-blocking and no controlling terminal: only whether it opens counts.
  const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd >= 0)
    ::close(fd);
  else
    access.openError = errno;
  return access;
}

}  // namespace hidlink
