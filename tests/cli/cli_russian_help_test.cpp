// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QDir>
#include <QSysInfo>

#include "cli_process.h"

// Under a Russian locale a user reads no English: not in our texts, not in Qt's own lines of
// the help and of the parser's complaints, not in doctor's report. And help fits a terminal.
namespace {

TEST_F(CliProcess, RussianHelpHasNoEnglishLines) {
  const Run result = run({"--help"}, "ru_RU.UTF-8");
  EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
  for (const char* english : {"Usage:", "Options:", "Arguments:", "[options]", "Displays",
                              "Commands:", "Exit codes", "Chip type"})
    EXPECT_FALSE(result.out.contains(english)) << english << "\n" << result.out.toStdString();
  for (const char* russian : {"Использование: ", "Параметры:", "[параметры]"})
    EXPECT_TRUE(result.out.contains(QString::fromUtf8(russian))) << russian << "\n"
                                                                 << result.out.toStdString();
}

// Each line of the help fits a terminal of 80 columns, in either language.
TEST_F(CliProcess, HelpLinesFitEightyColumns) {
  for (const char* locale : {"C", "ru_RU.UTF-8"}) {
    for (const char* option : {"--help", "--help-all"}) {
      const Run result = run({option}, locale);
      EXPECT_EQ(result.exitCode, 0) << locale << ' ' << option;
      // The usage line names the program as it was started, in the system's separators;
      // installed, that is its name.
      const QString out =
          QString(result.out).replace(QDir::toNativeSeparators(PELNOVO_CLI_PATH), "pelnovo-cli");
      for (const QString& line : out.split('\n'))
        EXPECT_LE(line.size(), 80) << locale << ' ' << option << '\n' << line.toStdString();
    }
  }
}

TEST_F(CliProcess, RussianDoctorHasNoEnglishLines) {
  const Run result = run({"--programmer", "sim:chip.bin", "doctor"}, "ru_RU.UTF-8");
  EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
  for (const char* english : {"verdict:", "ready", "opens:", "usage page", "udev rule:", "seat:"})
    EXPECT_FALSE(result.out.contains(english)) << english << "\n" << result.out.toStdString();
  QStringList russian{"страница использования", "открывается: да", "итог: готово"};
  // The udev rule and the seat are Linux's; Windows lets every user reach its HID devices.
  if (QSysInfo::kernelType() != QLatin1String("winnt"))
    russian << "правило udev"
            << "рабочее место";
  for (const QString& phrase : russian)
    EXPECT_TRUE(result.out.contains(phrase)) << phrase.toStdString() << "\n"
                                             << result.out.toStdString();
}

TEST_F(CliProcess, RussianParserComplaintsAreRussian) {
  const struct {
    QStringList arguments;
    const char* phrase;
  } cases[] = {
      {{"--bogus", "list"}, "Неизвестный параметр «bogus»"},
      {{"list", "--chip"}, "Нет значения после «--chip»"},
  };
  for (const auto& [arguments, phrase] : cases) {
    const Run result = run(arguments, "ru_RU.UTF-8");
    EXPECT_EQ(result.exitCode, 2) << arguments.join(' ').toStdString();
    EXPECT_TRUE(result.err.contains(QString::fromUtf8(phrase))) << phrase << "\n"
                                                                << result.err.toStdString();
  }
}

// A virtual chip's file that cannot be made is told in the run's language too.
TEST_F(CliProcess, RussianChipFileFailureIsRussian) {
  const Run result =
      run({"--programmer", "sim:missing/chip.bin", "-c", "24C02", "blank"}, "ru_RU.UTF-8");
  EXPECT_NE(result.exitCode, 0);
  EXPECT_TRUE(result.err.contains(QString::fromUtf8("не удаётся создать файл микросхемы")))
      << result.err.toStdString();
}

}  // namespace
