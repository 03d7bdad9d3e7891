// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <sys/mount.h>

#include <QFile>
#include <cerrno>
#include <system_error>

#include "small_disk.h"

// Mounting takes root.
SmallDisk::SmallDisk(const QString& mountPoint)
    : path_(QFile::encodeName(mountPoint).toStdString()) {
  // The size must agree with capacityBytes: 64k is 64 * 1024 = 65536 bytes.
  if (::mount("tmpfs", path_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") == 0)
    mounted_ = true;
  else
    whyNot_ =
        "cannot mount a 64 KiB tmpfs on " + path_ + ": " + std::generic_category().message(errno);
}

SmallDisk::~SmallDisk() {
  // MNT_DETACH takes the mount out of the tree at once, even while a file on it is still open.
  if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
}
