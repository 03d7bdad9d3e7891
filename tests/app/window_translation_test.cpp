// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The English translation is whole: it knows every text the window's code marks, gives each a
// finished English text that keeps the original's placeholders and lines, and is compiled
// into the program.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>
#include <map>
#include <utility>

#include "app/ui_texts.h"
#include "support/qt_printers.h"

namespace {

const QString sourceDir = QStringLiteral(PELNOVO_SOURCE_DIR);
const QString translationFile = sourceDir + QStringLiteral("/app/translations/pelnovo_en.ts");

struct Entry {
  QString translation;
  bool finished = false;
};
using Entries = std::map<std::pair<QString, QString>, Entry>;  // by context and source

Entries readTs(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  QXmlStreamReader xml(&file);
  Entries entries;
  QString context;
  QString source;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    const auto name = xml.name();
    if (name == QLatin1String("name")) context = xml.readElementText();
    if (name == QLatin1String("source")) source = xml.readElementText();
    if (name == QLatin1String("translation")) {
      const bool finished = xml.attributes().value(QLatin1String("type")).isEmpty();
      entries[{context, source}] = {xml.readElementText(), finished};
    }
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  return entries;
}

QStringList placeholders(const QString& text) {
  static const QRegularExpression marker(QStringLiteral("%\\d"));
  QStringList found;
  for (const auto& match : marker.globalMatch(text)) found << match.captured();
  found.sort();
  return found;
}

TEST(EnglishTranslation, EveryTextIsFinishedAndKeepsItsPlaceholdersAndLines) {
  const Entries entries = readTs(translationFile);
  ASSERT_FALSE(entries.empty());
  static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
  for (const auto& [key, entry] : entries) {
    const std::string where = (key.first + u'/' + key.second).toStdString();
    EXPECT_TRUE(entry.finished) << where;
    EXPECT_FALSE(entry.translation.trimmed().isEmpty()) << where;
    EXPECT_FALSE(entry.translation.contains(cyrillic)) << where;
    EXPECT_EQ(placeholders(entry.translation), placeholders(key.second)) << where;
    EXPECT_EQ(entry.translation.count(u'\n'), key.second.count(u'\n')) << where;
  }
}

// lupdate run afresh over the sources finds no text the file lacks and none it holds in vain:
// a new window text without its English fails here, not in front of a user.
TEST(EnglishTranslation, KnowsExactlyTheTextsTheSourcesMark) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString fresh = folder.filePath(QStringLiteral("fresh.ts"));
  QProcess lupdate;
  lupdate.setWorkingDirectory(sourceDir);
  lupdate.start(
      QStringLiteral(PELNOVO_LUPDATE),
      {QStringLiteral("app"), QStringLiteral("view"), QStringLiteral("-locations"),
       QStringLiteral("none"), QStringLiteral("-source-language"), QStringLiteral("ru"),
       QStringLiteral("-target-language"), QStringLiteral("en"), QStringLiteral("-ts"), fresh});
  ASSERT_TRUE(lupdate.waitForFinished(60000));
  ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();
  QStringList marked;
  for (const auto& entry : readTs(fresh)) marked << entry.first.first + u'/' + entry.first.second;
  QStringList held;
  for (const auto& entry : readTs(translationFile))
    held << entry.first.first + u'/' + entry.first.second;
  EXPECT_EQ(held, marked) << "run scripts/update-window-translation.sh";
}

TEST(EnglishTranslation, IsCompiledIntoTheProgram) {
  QTranslator translator;
  ASSERT_TRUE(translator.load(QStringLiteral(":/i18n/pelnovo_en.qm")));
  EXPECT_EQ(translator.translate("Pelnovo", ui::chipMenuText), QStringLiteral("Chip"));
  EXPECT_EQ(translator.translate("Pelnovo", "24С"), QStringLiteral("24C"));
  EXPECT_EQ(translator.translate("HexEditor", "Заменить всё"), QStringLiteral("Replace all"));
}

}  // namespace
