// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <system_error>

#include "immutable_attribute_posix.h"
#include "unwritable_file.h"

// Locks a file by the means that works on the current user: the immutable attribute for root, mode
// 0444 for others. It then tries to open the file, since a successful call alone does not prove
// that writing is refused.
UnwritableFile::UnwritableFile(const QString& path) : path_(path) {
  const std::string name = QFile::encodeName(path).toStdString();
  if (geteuid() == 0) {
    whyNot_ = setImmutable(name, true, O_RDONLY | O_NONBLOCK);
    locked_ = whyNot_.empty();
  } else if (::chmod(name.c_str(), 0444) != 0) {
    whyNot_ = "cannot take the write permission from " + name + ": " + lastErrorText();
  }
  // ReadWrite does not truncate, so an open that succeeds leaves the contents alone.
  if (whyNot_.empty() && QFile(path).open(QIODevice::ReadWrite))
    whyNot_ = name + " can still be opened for writing";
}

UnwritableFile::~UnwritableFile() {
  if (locked_) setImmutable(QFile::encodeName(path_).toStdString(), false, O_RDONLY | O_NONBLOCK);
}

QString UnwritableFile::refusal() {
  // An immutable file gives EPERM, missing permission bits EACCES.
  return QString::fromLocal8Bit(std::generic_category().message(geteuid() == 0 ? EPERM : EACCES));
}
