// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window_language.h"

#include <QCoreApplication>
#include <QLocale>

#include "russian_translation.h"

WindowLanguage windowLanguage(const QString& requested) {
  return requested.trimmed().compare(QLatin1String("en"), Qt::CaseInsensitive) == 0
             ? WindowLanguage::english
             : WindowLanguage::russian;
}

WindowLanguage requestedWindowLanguage() {
  return windowLanguage(qEnvironmentVariable(languageVariable));
}

bool useWindowLanguage(QCoreApplication& application, WindowLanguage language) {
  if (language == WindowLanguage::english) {
    // Qt's own texts are English already: no translation of them to load.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Compiled from app/translations/pelnovo_en.ts into the program.
    return installTranslation(application, QStringLiteral("pelnovo_en.qm"),
                              QStringLiteral(":/i18n"));
  }
  useRussianLocale();
  return installRussianTranslation(application);
}
