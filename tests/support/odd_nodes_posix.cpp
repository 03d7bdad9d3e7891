// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

#include "support/odd_nodes.h"

namespace support {

// Makes each node with a single system call that fails if the name is already taken, so nothing
// existing is replaced.
NamedPipe::NamedPipe(const QString& folder, const QString& name)
    : path_(folder + '/' + name),
      made_(::mkfifo(QFile::encodeName(path_).constData(), 0600) == 0) {}

NamedPipe::~NamedPipe() = default;  // the FIFO goes with its folder

// It opens like a file, but each write fails with ENOSPC.
QString deviceName() { return QStringLiteral("/dev/full"); }

bool makeHardLink(const QString& target, const QString& link) {
  return ::link(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()) == 0;
}

bool makeSymbolicLink(const QString& target, const QString& link) {
  // The target is stored as text and need not exist; a relative one is resolved from the link's
  // own folder.
  return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()) == 0;
}

}  // namespace support
