// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// Where a user's files go, as each platform has it (user_folders_<platform>.cpp).

// Whether this user may put new files into `folder`.
[[nodiscard]] bool folderTakesNewFiles(const QString& folder);
// The folder a user's own files start in when nothing better is known.
[[nodiscard]] QString usersFilesFolder();
