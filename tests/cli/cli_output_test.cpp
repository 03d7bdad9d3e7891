// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include "cli_process.h"

// What scripts read: the programmer list, one JSON document, the trace, and silence.
namespace {

// Checks the output that other programs depend on, each test running the tool and reading one form
// of it: the list, the JSON document, the trace on standard error, quiet mode and translated text.
// Exit codes are checked beside the text, since a script sees both. Some runs use a simulated chip
// whose file was not written beforehand.
TEST_F(CliProcess, ListNamesEveryProgrammerAndWhetherItOpens) {
  const Run result = run({"list", "--programmer", "sim:a.bin", "--programmer", "sim:b.bin"});
  EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
  const QStringList lines = result.out.trimmed().split('\n');
  ASSERT_EQ(lines.size(), 2);
  EXPECT_TRUE(lines[1].contains("serial sim:b.bin")) << lines[1].toStdString();
  EXPECT_TRUE(lines[1].contains("Virtual 24Cxx programmer"));
  EXPECT_TRUE(lines[1].endsWith("can be opened"));
}

// Two different random images make verify fail with exit code 1, and the document repeats that
// code.
TEST_F(CliProcess, JsonIsOneDocumentWithEveryProgrammersResult) {
  writeFile("chip.bin", randomImage(256, 4));
  writeFile("image.bin", randomImage(256, 5));
  const Run result =
      run({"-c", "24C02", "--programmer", "sim:chip.bin", "--json", "verify", "image.bin"});
  EXPECT_EQ(result.exitCode, 1);
  QJsonParseError error{};
  // The raw bytes are parsed, before any decoding or change of line ends.
  const QJsonDocument document = QJsonDocument::fromJson(result.rawOut, &error);
  ASSERT_EQ(error.error, QJsonParseError::NoError) << result.out.toStdString();
  const QJsonObject json = document.object();
  EXPECT_EQ(json["command"].toString(), "verify");
  EXPECT_EQ(json["exitCode"].toInt(), 1);
  const QJsonObject programmer = json["programmers"].toArray().at(0).toObject();
  EXPECT_EQ(programmer["name"].toString(), "sim:chip.bin");
  EXPECT_EQ(programmer["bytesRead"].toInt(), 256);
  // Random bytes agree by chance about once in 256, so nearly all positions differ; the limit of
  // 200 leaves ample room.
  EXPECT_GT(programmer["differenceCount"].toInt(), 200);
  // The list stops at ten entries while the count above covers them all.
  EXPECT_EQ(programmer["differences"].toArray().size(), 10);
}

// --a0 sets bit 1 of the select byte, turning 0xA0 into the A2 seen in both directions.
TEST_F(CliProcess, TraceTellsEveryReportWithATimeStamp) {
  const Run result =
      run({"-c", "24C02", "--a0", "--programmer", "sim:chip.bin", "--trace", "blank"});
  EXPECT_EQ(result.exitCode, 0);
  // Five bytes and sixty zeros make a full report of 65 bytes. The multiline option lets the
  // anchors match at each line of the trace, not just at its ends.
  const QRegularExpression sent(R"(^\d+\.\d{6} sim:chip\.bin #0 > 00 E3 A2 01 00( 00){60}$)",
                                QRegularExpression::MultilineOption);
  const QRegularExpression answer(R"(^\d+\.\d{6} sim:chip\.bin #0 < 00 55 A2 01 00 )",
                                  QRegularExpression::MultilineOption);
  EXPECT_TRUE(sent.match(result.err).hasMatch()) << result.err.toStdString();
  EXPECT_TRUE(answer.match(result.err).hasMatch());
}

// Both streams must be empty on success; the second run adds a fault to show that -q does not hide
// the error text.
TEST_F(CliProcess, QuietSaysNothingOnSuccessAndStillTellsErrors) {
  writeFile("image.bin", randomImage(256, 6));
  const Run done = run({"-c", "24C02", "-q", "--programmer", "sim:chip.bin", "write", "image.bin"});
  EXPECT_EQ(done.exitCode, 0);
  EXPECT_TRUE(done.out.isEmpty() && done.err.isEmpty()) << done.err.toStdString();
  const Run failed = run({"-c", "24C02", "-q", "--programmer", "sim:chip.bin,no-answer", "blank"});
  EXPECT_EQ(failed.exitCode, 5);
  EXPECT_TRUE(failed.err.contains("no answer"));
}

// The locale is passed to the child process alone, so the other tests keep their English texts.
TEST_F(CliProcess, RussianLocaleGetsRussianTexts) {
  const Run result = run({"-c", "24C02", "--programmer", "sim:chip.bin", "blank"}, "ru_RU.UTF-8");
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.out.trimmed(), QString::fromUtf8("микросхема чистая"));
}

}  // namespace
