// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialog_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include "user_folders.h"

namespace {

// Picks the folder a file dialog opens in and stores the one last used under a single settings
// key. The overloads that take settings hold the logic; the shorter ones supply the user's own
// settings and the program's folder. A stored folder has no effect while the program's folder
// takes new files, since that is tested first.
constexpr char lastFolderKey[] = "files/lastFolder";

QSettings userSettings() {
  return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("pelnovo"),
                   QStringLiteral("pelnovo"));
}

}  // namespace

QString imageDialogFolder(const QString& programFolder, const QSettings& settings) {
  if (folderTakesNewFiles(programFolder)) return programFolder;
  const QString last = settings.value(QLatin1String(lastFolderKey)).toString();
  // The remembered folder may have been deleted or unmounted since the last run.
  if (!last.isEmpty() && QFileInfo(last).isDir()) return last;
  return usersFilesFolder();
}

QString imageDialogFolder() {
  return imageDialogFolder(QCoreApplication::applicationDirPath(), userSettings());
}

void rememberImageFolder(const QString& fileName, QSettings& settings) {
  // The absolute path is stored because a relative one would depend on the working directory of a
  // later run.
  settings.setValue(QLatin1String(lastFolderKey), QFileInfo(fileName).absolutePath());
}

void rememberImageFolder(const QString& fileName) {
  QSettings settings = userSettings();
  rememberImageFolder(fileName, settings);
}
