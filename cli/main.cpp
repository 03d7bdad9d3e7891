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
  if (translator.load(QLocale(), "pelnovo-cli", "_", ":/i18n"))
    QCoreApplication::installTranslator(&translator);
  QTranslator parserTranslator;
  if (parserTranslator.load(QLocale(), "qt-command-line", "_", ":/i18n"))
    QCoreApplication::installTranslator(&parserTranslator);
  return cli::run(QCoreApplication::arguments());
}
