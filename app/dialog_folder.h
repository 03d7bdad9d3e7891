// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class QSettings;

// Where the image file dialogs open. The program's own folder while the user may write
// there, as for a program kept beside its files; otherwise, as for an installed one, the
// folder of the last file loaded or saved, remembered across runs, else the user's own
// folder (home; Documents on Windows).
[[nodiscard]] QString imageDialogFolder(const QString& programFolder, const QSettings& settings);
[[nodiscard]] QString imageDialogFolder();

// Notes the folder of a file just loaded or saved.
void rememberImageFolder(const QString& fileName, QSettings& settings);
void rememberImageFolder(const QString& fileName);
