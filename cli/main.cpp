#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "cli_run.h"

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName("pelnovo-cli");
  QCoreApplication::setApplicationVersion(PELNOVO_VERSION);
  QTranslator translator;
  // The file without a language holds the English plural forms, for every other locale.
  if (translator.load(QLocale(), "pelnovo-cli", "_", ":/i18n") ||
      translator.load("pelnovo-cli", ":/i18n"))
    QCoreApplication::installTranslator(&translator);
  return cli::run(QCoreApplication::arguments());
}
