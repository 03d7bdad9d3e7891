// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <sys/stat.h>

#include <QFile>

#include "support/file_identity.h"

namespace support {

// Tells whether two paths lead to one file by its device and inode numbers, and reads its mode the
// same way.
QByteArray fileIdentity(const QString& path) {
  struct stat status {};
  // stat follows symbolic links, so a link gives its target's identity.
  if (::stat(QFile::encodeName(path).constData(), &status) != 0) return {};
  return QByteArray::number(static_cast<qulonglong>(status.st_dev)) + ':' +
         QByteArray::number(static_cast<qulonglong>(status.st_ino));
}

std::optional<unsigned> permissionBits(const QString& path) {
  struct stat status {};
  if (::stat(QFile::encodeName(path).constData(), &status) != 0) return std::nullopt;
  // The mask drops the file type: 0100644 becomes 0644.
  return static_cast<unsigned>(status.st_mode & 0777);
}

}  // namespace support
