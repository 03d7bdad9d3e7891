// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "cli_run.h"
#include "options/command_line.h"
#include "options/ui_language.h"

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName("pelnovo-cli");
  QCoreApplication::setApplicationVersion(PELNOVO_VERSION);
  const QLocale language = cli::uiLanguage();
  QTranslator translator;
  // The file without a language holds the English plural forms, for every other locale.
  if (translator.load(language, "pelnovo-cli", "_", ":/i18n") ||
      translator.load("pelnovo-cli", ":/i18n"))
    QCoreApplication::installTranslator(&translator);
  QTranslator parserTranslator;
  if (parserTranslator.load(language, "qt-command-line", "_", ":/i18n"))
    QCoreApplication::installTranslator(&parserTranslator);
  return cli::run(cli::commandLine(argc, argv));
}
