// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QDir>
#include <QFileInfo>

#include "user_folders.h"

bool folderTakesNewFiles(const QString& folder) { return QFileInfo(folder).isWritable(); }

QString usersFilesFolder() { return QDir::homePath(); }
