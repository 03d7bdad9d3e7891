// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdint>
#include <random>

// The built pelnovo-cli run as a process in a temporary folder, as a script would run it.
class CliProcess : public testing::Test {
 public:
  struct Run {
    int exitCode = -1;
    QString out;
    QString err;
    QByteArray rawOut;
  };

  QTemporaryDir dir;

  [[nodiscard]] QString path(const QString& name) const { return dir.filePath(name); }

  // In the C locale the texts are English.
  Run run(const QStringList& arguments, const QString& locale = "C") const {
    QProcess process;
    process.setWorkingDirectory(dir.path());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LC_ALL", locale);
    environment.insert("LANGUAGE", "");
    process.setProcessEnvironment(environment);
    process.start(PELNOVO_CLI_PATH, arguments);
    EXPECT_TRUE(process.waitForFinished(120'000))
        << arguments.join(' ').toStdString() << ": " << process.errorString().toStdString();
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    const QByteArray out = process.readAllStandardOutput();
    return {process.exitCode(), lines(out), lines(process.readAllStandardError()), out};
  }

  // A Windows console program ends its lines with CR LF; the tables hold them as lines.
  [[nodiscard]] static QString lines(const QByteArray& text) {
    return QString::fromUtf8(text).replace(QLatin1String("\r\n"), QLatin1String("\n"));
  }

  void writeFile(const QString& name, const QByteArray& bytes) const {
    QFile file(path(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
  }

  [[nodiscard]] QByteArray readFile(const QString& name) const {
    QFile file(path(name));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
  }

  // Bytes that no chip holds by chance; the same for the same seed.
  static QByteArray randomImage(qsizetype size, unsigned seed) {
    std::mt19937 generator(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    QByteArray bytes(size, '\0');
    for (char& b : bytes) b = static_cast<char>(byte(generator));
    return bytes;
  }

  static QByteArray blank(qsizetype size) { return QByteArray(size, '\xFF'); }

  // Requests of one kind in a --trace: lines sent ("> 00 DF ...").
  static qsizetype requestsWithCode(const QString& trace, const QString& code) {
    return trace.count(QStringLiteral("> 00 ") + code + ' ');
  }
};
