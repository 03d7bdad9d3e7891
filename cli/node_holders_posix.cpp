// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include "node_holders.h"

namespace cli {

// Matched by device number, not by name: the node may be open under another name, and
// resolving names needs no realpath this way.
QStringList nodeHolders(const QString& node) {
  struct stat wanted {};
  QStringList found;
  if (::stat(QFile::encodeName(node).constData(), &wanted) != 0 || !S_ISCHR(wanted.st_mode))
    return found;
  const QString self = QString::number(::getpid());
  for (const QString& pid : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    if (pid == self || !pid.front().isDigit()) continue;
    const QDir fds("/proc/" + pid + "/fd");
    for (const QString& fd : fds.entryList(QDir::System | QDir::NoDotAndDotDot)) {
      struct stat open {};
      if (::stat(QFile::encodeName(fds.filePath(fd)).constData(), &open) != 0 ||
          !S_ISCHR(open.st_mode) || open.st_rdev != wanted.st_rdev)
        continue;
      QFile comm("/proc/" + pid + "/comm");
      const QString name =
          comm.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(comm.readAll()).trimmed() : "";
      found << QStringLiteral("%1 (%2)").arg(pid, name);
      break;
    }
  }
  return found;
}

}  // namespace cli
