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
#include "unwritable_folder.h"

// Stops new entries in a folder with the immutable attribute for root and with mode 0555 for
// others, then proves it by trying to make one. The destructor picks the same branch by user id,
// so that id must not change in between.
UnwritableFolder::UnwritableFolder(const QString& path) : path_(path) {
  const std::string name = QFile::encodeName(path).toStdString();
  if (geteuid() == 0) {
    // O_DIRECTORY makes the open fail if the path is not a folder.
    whyNot_ = setImmutable(name, true, O_RDONLY | O_DIRECTORY);
    locked_ = whyNot_.empty();
  } else if (::chmod(name.c_str(), 0555) == 0) {
    locked_ = true;
  } else {
    whyNot_ = "cannot take the write permission from " + name + ": " + lastErrorText();
  }
  checkItRefuses();
}

UnwritableFolder::~UnwritableFolder() {
  if (!locked_) return;
  const std::string name = QFile::encodeName(path_).toStdString();
  if (geteuid() == 0)
    setImmutable(name, false, O_RDONLY | O_DIRECTORY);
  else
    ::chmod(name.c_str(), 0755);
}

void UnwritableFolder::checkItRefuses() {
  const std::string probe = QFile::encodeName(path_).toStdString() + "/probe";
  // The probe runs only if locking worked, and is removed at once if it was created.
  if (whyNot_.empty() && ::mkdir(probe.c_str(), 0700) == 0) {
    ::rmdir(probe.c_str());
    whyNot_ = QFile::encodeName(path_).toStdString() + " still takes new entries";
  }
}

QString UnwritableFolder::refusal() {
  // mkdir fails with EPERM in an immutable folder, with EACCES where the write bit is missing.
  return QString::fromLocal8Bit(std::generic_category().message(geteuid() == 0 ? EPERM : EACCES));
}
