// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What a person or a log sees: whole lines when both streams share one pipe, plural forms in
// English and Russian, and a dry run that does not pretend to take a serial number.

#include <QProcess>
#include <QRegularExpression>

#include "cli_process.h"

namespace {

// Checks the exact wording and line structure of the tool's messages by running it on small
// simulated chips. The helper here joins both output streams into one pipe, while the other tests
// use the inherited run, which keeps them apart. Chip and image files are written first, the tool
// is run, and its text is matched; the last test also follows the state file from run to run.
class OutputLines : public CliProcess {
 protected:
  // As `command 2>&1` gives it: both streams into one pipe.
  QString merged(const QStringList& arguments) const {
    QProcess process;
    process.setWorkingDirectory(dir.path());
    // With merged channels the error stream arrives in standard output too, so the single read
    // below gets both in the order they were written.
    process.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LC_ALL", "C");
    process.setProcessEnvironment(environment);
    process.start(PELNOVO_CLI_PATH, arguments);
    EXPECT_TRUE(process.waitForFinished(120'000));
    return lines(process.readAllStandardOutput());
  }
};

// Trace lines from four threads, result lines and the closing table all end up whole.
TEST_F(OutputLines, BothStreamsInOnePipeKeepWholeLines) {
  QStringList arguments{"-c", "24C02", "--trace", "--all"};
  for (int i = 0; i < 4; ++i) {
    writeFile(QStringLiteral("chip%1.bin").arg(i), blank(256));
    arguments << "--programmer" << QStringLiteral("sim:chip%1.bin").arg(i);
  }
  writeFile("image.bin", randomImage(256, 3));
  const QString output = merged(arguments + QStringList{"write", "image.bin"});
  // The anchors enclose the whole group of alternatives, so a torn line or two lines run together
  // match none of them. A 24C02 has 8-byte pages, hence 256 / 8 = 32 pages.
  const QRegularExpression whole(
      R"(^(\d+\.\d+ sim:chip\d\.bin #\d+ [<>]( [0-9A-F]{2})+|)"
      R"(sim:chip\d\.bin: read 256 bytes, wrote 32 pages, verified 32, \d+\.\d\d s|)"
      R"(sim:chip\d\.bin: wrote 32 pages, verified 32|programmer +result|sim:chip\d\.bin +ok)$)");
  // The final newline would otherwise leave an empty last part that matches nothing.
  const QStringList lines = output.split('\n', Qt::SkipEmptyParts);
  // Guards the loop below, which would also pass on a short output with no trace. One request and
  // one answer for each of 32 pages make 64 lines a programmer.
  EXPECT_GT(lines.size(), 4 * 64);
  for (const QString& line : lines) EXPECT_TRUE(whole.match(line).hasMatch()) << line.toStdString();
}

struct PluralRow {
  const char* name;
  int changedPages;
  const char* locale;
  const char* summary;
};

class Plurals : public OutputLines, public testing::WithParamInterface<PluralRow> {};

// Starts from a chip equal to the image and inverts the first byte of as many pages as the row
// says. Inverting guarantees a difference whatever the byte was, so exactly those pages need
// writing. A row can ask for at most 32 pages.
TEST_P(Plurals, SummaryCountsInWords) {
  const PluralRow& row = GetParam();
  const QByteArray image = randomImage(256, 4);
  QByteArray chip = image;
  for (int page = 0; page < row.changedPages; ++page)
    chip[page * 8] = static_cast<char>(~chip[page * 8]);
  writeFile("chip.bin", chip);
  writeFile("image.bin", image);
  const Run result =
      run({"-c", "24C02", "--programmer", "sim:chip.bin", "--verify=written", "write", "image.bin"},
          row.locale);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_TRUE(result.err.contains(QString::fromUtf8(row.summary))) << result.err.toStdString();
}

// Russian goes by the last digits: 1 and 21 take the singular, 2 the form for few, 5 the form for
// many. The row with 21 catches a rule that only tests for one.
INSTANTIATE_TEST_SUITE_P(
    Table, Plurals,
    testing::Values(PluralRow{"OneEnglish", 1, "C", "read 256 bytes, wrote 1 page, verified 1,"},
                    PluralRow{"TwoEnglish", 2, "C", "read 256 bytes, wrote 2 pages, verified 2,"},
                    PluralRow{"OneRussian", 1, "ru_RU.UTF-8",
                              "прочитано 256 байт, записана 1 страница, проверена 1,"},
                    PluralRow{"TwoRussian", 2, "ru_RU.UTF-8",
                              "прочитано 256 байт, записаны 2 страницы, проверены 2,"},
                    PluralRow{"FiveRussian", 5, "ru_RU.UTF-8",
                              "прочитано 256 байт, записано 5 страниц, проверено 5,"},
                    PluralRow{"TwentyOneRussian", 21, "ru_RU.UTF-8",
                              "прочитано 256 байт, записана 21 страница, проверена 21,"}),
    [](const testing::TestParamInfo<PluralRow>& info) { return info.param.name; });

// A length of 1 reaches the singular of the byte count.
TEST_F(OutputLines, ReadOfOneByteSaysByte) {
  writeFile("chip.bin", blank(256));
  const Run result =
      run({"-c", "24C02", "--programmer", "sim:chip.bin", "--length", "1", "read", "out.bin"});
  EXPECT_TRUE(result.out.contains("read 1 byte into out.bin")) << result.out.toStdString();
}

// The number shown is the one the next real run would take, and it stays free for it.
TEST_F(OutputLines, DryRunShowsTheSerialNumberItWouldStampWithoutTakingIt) {
  writeFile("chip.bin", blank(256));
  writeFile("image.bin", randomImage(256, 5));
  writeFile("state", "41\n");
  // Shared by the dry and the real runs, so they differ only in --dry-run and the command.
  const QStringList stamp{"-c",       "24C02",      "--programmer",  "sim:chip.bin",
                          "--serial", "0x10:4:dec", "--serial-file", "state"};
  // The second pass must show 41 again, which it can only do if the first left the number untaken.
  for (const char* command : {"write", "program"}) {
    const Run dry = run(stamp + QStringList{"--dry-run", command, "image.bin"});
    EXPECT_EQ(dry.exitCode, 0) << dry.err.toStdString();
    EXPECT_TRUE(dry.out.contains("serial number 41 would be stamped (not reserved)"))
        << dry.out.toStdString();
    // The state file ends in a newline, so it is trimmed before the number is read.
    EXPECT_EQ(readFile("state").trimmed().toULongLong(), 41U);
  }
  const Run real = run(stamp + QStringList{"write", "image.bin"});
  EXPECT_EQ(real.exitCode, 0) << real.err.toStdString();
  EXPECT_TRUE(real.out.contains("serial number 41")) << real.out.toStdString();
  EXPECT_FALSE(real.out.contains("would be")) << real.out.toStdString();
  // The stamp starts at 0x10 and is four decimal characters wide, so 41 is padded with zeros to
  // 0041.
  EXPECT_EQ(readFile("chip.bin").mid(0x10, 4), "0041");
}

}  // namespace
