// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "russian_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

// Loads translations into the application and sets its default locale. A loaded translator belongs
// to the application and lives as long as it does; one that fails to load is deleted at once
// instead of lingering there.
bool installTranslation(QCoreApplication& application, const QString& file, const QString& folder) {
  auto* translator = new QTranslator(&application);
  if (!translator->load(file, folder)) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

bool installRussianTranslation(QCoreApplication& application) {
  return installTranslation(application, QStringLiteral("qtbase_ru"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

// A QLocale made before this call keeps its own locale; only later default ones are Russian.
void useRussianLocale() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
