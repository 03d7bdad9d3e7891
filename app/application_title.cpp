// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "application_title.h"

#include <QCoreApplication>
#include <QFileInfo>

// Takes the caption from the last path component up to its first dot, lower-cased before the first
// letter is raised: "/opt/PELNOVO.x64.exe" gives "Pelnovo".
QString applicationTitleFor(const QString& executableName) {
  QString name = QFileInfo(executableName).fileName().section(u'.', 0, 0).toLower();
  // A name such as ".hidden" has nothing before its dot, and an empty string has no first
  // character to index.
  if (!name.isEmpty()) name[0] = name[0].toUpper();
  return name;
}

QString applicationTitle() { return applicationTitleFor(QCoreApplication::applicationFilePath()); }
