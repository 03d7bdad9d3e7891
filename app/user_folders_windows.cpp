// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include "user_folders.h"

// The rights on a Windows folder are in its access list, which QFileInfo does not read (an
// installed program's folder under Program Files would pass for writable): a file made and
// removed again tells.
bool folderTakesNewFiles(const QString& folder) {
  if (!QFileInfo(folder).isDir()) return false;
  QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".pelnovo-probe-XXXXXX")));
  return probe.open();
}

// Documents, where Windows programs keep a user's files; the profile folder holds none.
QString usersFilesFolder() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return documents.isEmpty() ? QDir::homePath() : documents;
}
