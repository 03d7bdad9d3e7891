// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QCoreApplication;
class QString;

// Installs the translation in `file` (a .qm name, looked up in `folder`); false when it is not
// there.
bool installTranslation(QCoreApplication& application, const QString& file, const QString& folder);

// Qt's own texts (standard buttons, file dialogs) in Russian, like the rest of the window.
// Returns false when the translation is not installed; the window then names what it must.
bool installRussianTranslation(QCoreApplication& application);

// Makes Russian the default locale, whatever the environment says, so numbers, sizes, dates
// and type names in Qt's own dialogs read in Russian.
void useRussianLocale();
