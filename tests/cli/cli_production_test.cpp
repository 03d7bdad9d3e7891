// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <thread>

#include "cli_process.h"
#include "files/content_digest.h"
#include "support/run_interrupt.h"

// Serial numbers, batch runs and per-chip logs: no number is ever issued twice, whatever the
// gang, the processes sharing a state file or a kill at any moment, and every log record
// parses and agrees with the exit codes.
namespace {

using Record = QMap<QString, QString>;

// A CSV line's fields; quoted fields may hold commas and doubled quotes.
QStringList csvFields(const QString& line) {
  // The list starts with one empty field, so fields.back() is valid from the first character on
  // and an empty line gives one empty field. For example a,"b,""c""" gives the two fields a and
  // b,"c".
  QStringList fields{QString()};
  bool quoted = false;
  for (qsizetype i = 0; i < line.size(); ++i) {
    const QChar c = line[i];
    // Must be tested before the single quote below: inside quotes a doubled quote stands for one
    // character and does not end the field. The bound on i + 1 lets a quote at the line's end fall
    // through and close the field.
    if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
      fields.back() += '"';
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      // A comma opens the next field at once, so a line ending in a comma gets an empty last field
      // and keeps the header's column count.
      fields << QString();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

// Shared ground of the production tests: SetUp() provides the image to program, and the helpers
// read back what a run leaves behind. records() gives the log in one form for both formats,
// state() the next number to be issued, and stamped() the chip content a number must lead to, so
// that each test can check the three against each other.
class Production : public CliProcess {
 public:
  const QByteArray image = randomImage(256, 31);

  void SetUp() override { writeFile("image.bin", image); }

  // Every record of a log, CSV or JSON Lines by its name; a line that does not parse fails.
  [[nodiscard]] std::vector<Record> records(const QString& name) const {
    // Dropping empty parts removes the one after the final newline, which would otherwise count as
    // a record that does not parse.
    const QStringList lines = QString::fromUtf8(readFile(name)).split('\n', Qt::SkipEmptyParts);
    std::vector<Record> found;
    if (name.endsWith(".csv")) {
      EXPECT_FALSE(lines.isEmpty());
      // EXPECT does not leave the function, and ASSERT cannot be used in one that returns a value,
      // so this return is what keeps lines[0] from being read in an empty list.
      if (lines.isEmpty()) return found;
      const QStringList header = csvFields(lines[0]);
      for (const QString& line : lines.mid(1)) {
        const QStringList fields = csvFields(line);
        EXPECT_EQ(fields.size(), header.size()) << line.toStdString();
        Record record;
        // The shorter of the two lengths is the bound, since a line with a wrong field count has
        // only been reported above and still comes through here.
        for (qsizetype i = 0; i < std::min(fields.size(), header.size()); ++i)
          record[header[i]] = fields[i];
        found.push_back(record);
      }
      return found;
    }
    for (const QString& line : lines) {
      QJsonParseError error{};
      const QJsonObject json = QJsonDocument::fromJson(line.toUtf8(), &error).object();
      EXPECT_EQ(error.error, QJsonParseError::NoError) << line.toStdString();
      Record record;
      // Numbers become text so that tests compare both formats alike: an exit code of 0 reads "0"
      // from JSON as it does from CSV. A value that is neither number nor string reads as empty
      // text.
      for (auto it = json.begin(); it != json.end(); ++it)
        record[it.key()] = it->isDouble() ? QString::number(it->toDouble()) : it->toString();
      found.push_back(record);
    }
    return found;
  }

  // The file holds the next number to issue, not the last one issued. It may be padded with zeros,
  // so tests that care only for the value convert it first.
  [[nodiscard]] QString state() const { return QString::fromLatin1(readFile("state")).trimmed(); }

  // The chip's content as it must be with `serial` stamped in ASCII at 0x10, four digits.
  [[nodiscard]] QByteArray stamped(int serial) const {
    // For example stamped(7) puts the characters 0007 at 0x10 to 0x13. The serial must not exceed
    // 9999: rightJustified does not cut a longer number, and replace would then make the image
    // longer than the chip.
    QByteArray chip = image;
    chip.replace(0x10, 4, QByteArray::number(serial).rightJustified(4, '0'));
    return chip;
  }
};

// Each programmer gets a chip file of its own: gang(2) gives --all, then sim:p0.bin and
// sim:p1.bin.
QStringList gang(int programmers) {
  QStringList arguments{"--all"};
  for (int i = 0; i < programmers; ++i)
    arguments << "--programmer" << QStringLiteral("sim:p%1.bin").arg(i);
  return arguments;
}

// The state file's name is relative, so runs started in the same working directory share one
// count. With no state file yet and no --serial-start, the count begins at 1.
const QStringList stampEach{"--serial", "0x10:4:dec", "--serial-file", "state"};

TEST_F(Production, GangOfFourOver200ChipsIssuesEachNumberOnce) {
  // The repeat count holds for each programmer, so 4 programmers with 50 repeats make 200 chips.
  const Run result = run(QStringList{"-c", "24C02"} + gang(4) + stampEach +
                         QStringList{"--log", "log.csv", "program", "--repeat", "50", "image.bin"});
  ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
  EXPECT_TRUE(result.out.contains("chips: 200 good, 0 failed")) << result.out.toStdString();
  const std::vector<Record> log = records("log.csv");
  ASSERT_EQ(log.size(), 200U);
  QSet<int> serials;
  QMap<QString, int> perProgrammer;
  for (const Record& record : log) {
    const int serial = record["serial"].toInt();
    serials.insert(serial);
    ++perProgrammer[record["programmer"]];
    EXPECT_EQ(record["exit_code"], "0");
    EXPECT_EQ(record["result"], "ok");
    EXPECT_EQ(record["chip"], "24C02");
    // The digests are computed from the image with this record's own number stamped in, which ties
    // the logged number to the content of the chip. The temporary from stamped() lives to the end
    // of the full expression, so its bytes stay valid during the call.
    const auto digest = files::contentDigest(
        std::span(reinterpret_cast<const std::uint8_t*>(stamped(serial).constData()), 256));
    EXPECT_EQ(record["crc32"], digest.crc32Hex());
    EXPECT_EQ(record["sha256"], digest.sha256Hex());
  }
  // 200 different numbers with a lowest of 1 and a highest of 200 can only be 1 to 200 without a
  // gap. The order is left unchecked, as the four programmers may finish in any order.
  EXPECT_EQ(serials.size(), 200);
  EXPECT_EQ(*std::ranges::min_element(serials), 1);
  EXPECT_EQ(*std::ranges::max_element(serials), 200);
  for (const int count : perProgrammer) EXPECT_EQ(count, 50);
  EXPECT_EQ(state().toInt(), 201);
}

TEST_F(Production, TwoProcessesShareOneStateFileAndOneLog) {
  // Held by pointer because a QProcess can be neither copied nor moved, which the vector would
  // need when it grows.
  std::vector<std::unique_ptr<QProcess>> processes;
  for (const char* chip : {"sim:a.bin", "sim:b.bin"}) {
    auto& process = processes.emplace_back(std::make_unique<QProcess>());
    process->setWorkingDirectory(dir.path());
    // Both processes are started before either is waited for, so that they run at the same time.
    // Waiting inside this loop would run them one after the other and test no sharing.
    process->start(PELNOVO_CLI_PATH, QStringList{"-c", "24C02", "--programmer", chip} + stampEach +
                                         QStringList{"--log", "log.jsonl", "program", "--repeat",
                                                     "100", "image.bin"});
  }
  for (auto& process : processes) {
    ASSERT_TRUE(process->waitForFinished(60'000));
    EXPECT_EQ(process->exitCode(), 0) << process->readAllStandardError().toStdString();
  }
  QSet<QString> serials;
  for (const Record& record : records("log.jsonl")) {
    EXPECT_EQ(record["exitCode"], "0");
    serials.insert(record["serial"]);
  }
  // Two runs of 100 chips must give 200 different numbers; a number issued by both would make the
  // set smaller.
  EXPECT_EQ(serials.size(), 200);
  EXPECT_EQ(state().toInt(), 201);
}

// Killed at random moments (the same ones each run) once chips are under way, then run once
// to the end: no number is in the log twice, none is at or past the state file's, and no
// record is torn.
TEST_F(Production, KilledRunsNeverReuseANumber) {
  // The fixed seed makes the delays repeat from run to run, each between 0 and 30 milliseconds.
  std::mt19937 generator(41);
  std::uniform_int_distribution<int> microseconds(0, 30'000);
  // The count is far more than a run gets through before it is killed. A run that finished by
  // itself would fail the CrashExit check below.
  const QStringList arguments =
      QStringList{"-c", "24C02", "--programmer", "sim:chip.bin"} + stampEach +
      QStringList{"--log", "log.jsonl", "program", "--repeat", "100000", "image.bin"};
  for (int round = 0; round < 8; ++round) {
    // Taken before the start, so that growth of the log means this round's process has recorded a
    // chip. The log is kept from round to round, so waiting for it to be non-empty would only work
    // in the first.
    const qsizetype logged = readFile("log.jsonl").size();
    QProcess process;
    process.setWorkingDirectory(dir.path());
    process.start(PELNOVO_CLI_PATH, arguments);
    ASSERT_TRUE(process.waitForStarted());
    // Bounds the wait, so a process that logs nothing cannot hang the test.
    QDeadlineTimer deadline(20'000);
    while (readFile("log.jsonl").size() == logged && !deadline.hasExpired())
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::microseconds(microseconds(generator)));
    process.kill();  // no chance to tidy up, as a crash gives none
    ASSERT_TRUE(process.waitForFinished());
    EXPECT_EQ(process.exitStatus(), QProcess::CrashExit) << "killed while at work";
  }
  // A short run to its end on the same files shows that the state and the log left by the kills
  // can still be used.
  const Run last = run(QStringList{"-c", "24C02", "--programmer", "sim:chip.bin"} + stampEach +
                       QStringList{"--log", "log.jsonl", "program", "--repeat", "3", "image.bin"});
  EXPECT_EQ(last.exitCode, 0) << last.err.toStdString();
  QSet<qulonglong> serials;
  qulonglong highest = 0;
  const std::vector<Record> log = records("log.jsonl");
  for (const Record& record : log) {
    const qulonglong serial = record["serial"].toULongLong();
    EXPECT_FALSE(serials.contains(serial)) << serial << " issued twice";
    serials.insert(serial);
    highest = std::max(highest, serial);
  }
  // Eight killed rounds with at least one record each, plus the three of the last run, make 11. A
  // round may log more before its kill, hence no exact count.
  EXPECT_GE(log.size(), 11U) << "each killed run logged a chip first";
  // Numbers may be missing from the log, since a kill can come after a number is taken and before
  // its record is written. So the test asks only that the next number lies above every logged one,
  // not that the log has no gaps.
  EXPECT_GT(state().toULongLong(), highest);
}

// Ctrl+C ends the run after the chip in hand: a normal exit, the summary, and a log whose
// every record is whole and matches the count.
TEST_F(Production, InterruptEndsAfterTheChipInHand) {
  QProcess process;
  process.setWorkingDirectory(dir.path());
  // Done before the start, so that interrupt() can later reach this process.
  support::allowInterrupt(process);
  process.start(
      PELNOVO_CLI_PATH,
      QStringList{"-c", "24C02", "--programmer", "sim:chip.bin"} + stampEach +
          QStringList{"--log", "log.jsonl", "program", "--repeat", "100000", "image.bin"});
  ASSERT_TRUE(process.waitForStarted());
  QDeadlineTimer deadline(20'000);
  // The interrupt must come while chips are being made, so the first record is awaited.
  while (readFile("log.jsonl").isEmpty() && !deadline.hasExpired())
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  if (!support::interrupt(process)) {
    // The process still has most of its 100000 chips ahead, so it is ended and waited for before
    // the skip leaves the test.
    process.kill();
    (void)process.waitForFinished();
    GTEST_SKIP() << "this console passes no Ctrl+Break to a run (Wine without a console)";
  }
  ASSERT_TRUE(process.waitForFinished(20'000));
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(process.exitCode(), 0);
  const QString out = QString::fromUtf8(process.readAllStandardOutput());
  const std::vector<Record> log = records("log.jsonl");
  EXPECT_TRUE(out.contains(QStringLiteral("chips: %1 good, 0 failed").arg(log.size())))
      << out.toStdString();
  // Numbers begin at 1 and no chip failed, so the count of records is also the last number
  // stamped: after 37 records the chip must hold 0037.
  EXPECT_EQ(readFile("chip.bin"), stamped(static_cast<int>(log.size())));
}

// The second chip's one page write (exchange 56, after the first chip's 48 exchanges and its
// own 8 reads) is confirmed but not kept: that chip fails, its number is skipped for good.
TEST_F(Production, FailedChipsNumberIsLoggedAndSkipped) {
  // The first chip takes 8 reads, 32 page writes and 8 reads to verify, which is exchanges 0 to
  // 47. The simulated chip keeps its content, so the second differs only in the page with the
  // number: reads at 48 to 55, then the single write at 56. A change in read or page size moves
  // this number.
  const Run result =
      run(QStringList{"-c", "24C02", "--programmer", "sim:chip.bin,lose-write@56"} + stampEach +
          QStringList{"--log", "log.csv", "program", "--repeat", "3", "image.bin"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_TRUE(result.out.contains("chip 2, serial number 2: differs")) << result.out.toStdString();
  EXPECT_TRUE(result.out.contains("chips: 2 good, 1 failed"));
  const std::vector<Record> log = records("log.csv");
  ASSERT_EQ(log.size(), 3U);
  // The lost write leaves 0001 where 0002 belongs, so the first wrong byte is at 0x13. The address
  // expected in the log is 0x0010, the start of the page.
  const QStringList expected[] = {{"1", "0", ""}, {"2", "1", "0x0010"}, {"3", "0", ""}};
  for (std::size_t i = 0; i < 3; ++i)
    EXPECT_EQ((QStringList{log[i]["serial"], log[i]["exit_code"], log[i]["failed_at"]}),
              expected[i]);
  // Compared as text, so the padding to 20 digits is checked too. The value is 4 although one chip
  // failed: a failure does not give its number back.
  EXPECT_EQ(state(), "00000000000000000004");
  EXPECT_EQ(readFile("chip.bin"), stamped(3));
}

TEST_F(Production, NumberThatNoLongerFitsStopsBeforeItsChip) {
  // The field holds one digit and the count starts at 8, so 8 and 9 fit and the third chip's 10
  // does not. The two finished chips still count as good, and the chip file keeps the 9.
  const Run result = run({"-c", "24C02", "--programmer", "sim:chip.bin", "--serial", "0x10:1:dec",
                          "--serial-start", "8", "program", "--repeat", "3", "image.bin"});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_TRUE(result.err.contains("serial number 10 does not fit")) << result.err.toStdString();
  EXPECT_TRUE(result.out.contains("chips: 2 good, 0 failed"));
  EXPECT_EQ(readFile("chip.bin")[0x10], '9');
}

TEST_F(Production, WithoutATerminalProgramNeedsACount) {
  const Run result = run({"-c", "24C02", "--programmer", "sim:chip.bin", "program", "image.bin"});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_TRUE(result.err.contains("needs --repeat N")) << result.err.toStdString();
  EXPECT_FALSE(QFile::exists(path("chip.bin"))) << "nothing written, not even a chip file";
}

TEST_F(Production, BlankCheckRefusesAChipInUse) {
  // The chip already holds the image itself, so the refusal comes from its not being blank and not
  // from a difference to the file.
  writeFile("chip.bin", image);
  const Run result = run({"-c", "24C02", "--programmer", "sim:chip.bin", "--log", "log.jsonl",
                          "--blank-check", "program", "--repeat", "1", "image.bin"});
  EXPECT_EQ(result.exitCode, 1);
  const std::vector<Record> log = records("log.jsonl");
  // A chip refused by the blank check gets a record like any other failed one.
  ASSERT_EQ(log.size(), 1U);
  EXPECT_EQ(log[0]["exitCode"], "1");
  // The blank check names itself, the first byte in use and its address.
  EXPECT_TRUE(log[0]["failure"].startsWith("blank check: not blank: 0x"))
      << log[0]["failure"].toStdString();
}

// One write and the single record it must leave. A fault may follow the chip file's name in
// programmer, and the ending of log selects the format, for the run as well as for records().
struct LogRow {
  const char* name;
  const char* programmer;
  const char* log;
  int exitCode;
  const char* failedAt;  // as the log writes it
};

void PrintTo(const LogRow& row, std::ostream* out) { *out << row.name; }

class LogRecords : public Production, public testing::WithParamInterface<LogRow> {};

// A blank 24C02: reads at exchanges 0-7, page writes from 8 on.
TEST_P(LogRecords, AgreeWithTheExitCode) {
  const LogRow& row = GetParam();
  const Run result =
      run({"-c", "24C02", "--programmer", row.programmer, "--log", row.log, "write", "image.bin"});
  EXPECT_EQ(result.exitCode, row.exitCode) << result.err.toStdString();
  const std::vector<Record> log = records(row.log);
  ASSERT_EQ(log.size(), 1U);
  const bool csv = QString(row.log).endsWith(".csv");
  const Record& record = log[0];
  // The two formats name their fields differently: exit_code and failed_at in CSV, exitCode and
  // failedAt in JSON Lines.
  EXPECT_EQ(record[csv ? "exit_code" : "exitCode"], QString::number(row.exitCode));
  EXPECT_EQ(record[csv ? "failed_at" : "failedAt"], row.failedAt);
  EXPECT_EQ(record["path"], "/dev/hidraw-virtual-0");
  EXPECT_TRUE(QDateTime::fromString(record["time"], Qt::ISODateWithMs).isValid());
  EXPECT_EQ(record["time"].endsWith('Z'), true);
  // A chip that differs (exit code 1) was read back and so has a digest; a device error (5) ends
  // the run before there is content to digest.
  EXPECT_EQ(record["crc32"].isEmpty(), row.exitCode == 5) << "a digest of what was read back";
}

// The addresses follow from the exchange numbers. A read covers 32 bytes, so exchange 3 begins at
// 3 * 32 = 96. Page writes of 8 bytes start at exchange 8, so 9 writes 0x0008 and 10 writes
// 0x0010. CSV gives the address in hexadecimal, JSON as a plain number.
INSTANTIATE_TEST_SUITE_P(
    Table, LogRecords,
    testing::Values(LogRow{"GoodCsv", "sim:chip.bin", "log.csv", 0, ""},
                    LogRow{"GoodJson", "sim:chip.bin", "log.jsonl", 0, ""},
                    LogRow{"DiffersCsv", "sim:chip.bin,lose-write@9", "log.csv", 1, "0x0008"},
                    LogRow{"DiffersJson", "sim:chip.bin,lose-write@9", "log.jsonl", 1, "8"},
                    LogRow{"DeviceErrorCsv", "sim:chip.bin,no-answer@10", "log.csv", 5, "0x0010"},
                    LogRow{"DeviceErrorJson", "sim:chip.bin,no-answer@3", "log.jsonl", 5, "96"}),
    [](const testing::TestParamInfo<LogRow>& info) { return info.param.name; });

TEST_F(Production, DryRunSendsNoWriteAndTakesNoNumber) {
  QByteArray chip = image;
  // Inverting a byte makes it differ whatever the image holds. Byte 3 lies in the page at 0x0000
  // and byte 100 (0x64) in the one at 0x0060; the third page reported, 0x0010, is the one the
  // serial number would change.
  chip[3] = static_cast<char>(~chip[3]);
  chip[100] = static_cast<char>(~chip[100]);
  writeFile("chip.bin", chip);
  writeFile("state", "7\n");
  const Run result = run(QStringList{"-c", "24C02", "--programmer", "sim:chip.bin", "--trace"} +
                         stampEach + QStringList{"--dry-run", "write", "image.bin"});
  EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
  EXPECT_EQ(requestsWithCode(result.err, "DC"), 0);
  EXPECT_TRUE(result.out.contains("dry run: 3 pages would be written")) << result.out.toStdString();
  EXPECT_TRUE(result.out.contains("0x0000 0x0010 0x0060"));
  EXPECT_EQ(readFile("chip.bin"), chip);
  // A real run writes the state padded to 20 digits, so the bare 7 shows that the file was not
  // rewritten at all.
  EXPECT_EQ(state(), "7");
}

// A dry run takes no number and writes no chip, so it writes no record either: a production
// tool reading the log would count a chip that was never made.
TEST_F(Production, DryRunWritesNoLogRecord) {
  writeFile("state", "7\n");
  const QStringList arguments =
      QStringList{"-c", "24C02", "--programmer", "sim:chip.bin"} + stampEach;
  const Run dry =
      run(arguments + QStringList{"--log", "log.jsonl", "--dry-run", "write", "image.bin"});
  EXPECT_EQ(dry.exitCode, 0) << dry.err.toStdString();
  EXPECT_FALSE(QFileInfo::exists(path("log.jsonl"))) << "no log made by a dry run";
  const Run real = run(arguments + QStringList{"--log", "log.jsonl", "write", "image.bin"});
  EXPECT_EQ(real.exitCode, 0) << real.err.toStdString();
  const std::vector<Record> log = records("log.jsonl");
  ASSERT_EQ(log.size(), 1U);
  // The real run gets 7, the number the state file held before the dry run, so the dry run did not
  // use it up.
  EXPECT_EQ(log[0]["serial"], "7");
}

// read and checksum tell the content's CRC-32 and SHA-256, in words and in JSON.
TEST_F(Production, ReadAndChecksumTellTheDigests) {
  writeFile("chip.bin", image);
  const auto digest =
      files::contentDigest(std::span(reinterpret_cast<const std::uint8_t*>(image.constData()),
                                     static_cast<std::size_t>(image.size())));
  // Both commands must give the same digests, computed here from the image and not taken from the
  // program's own output.
  for (const QStringList& command : {QStringList{"read", "out.bin"}, QStringList{"checksum"}}) {
    const QStringList arguments = QStringList{"-c", "24C02", "--programmer", "sim:chip.bin"};
    const Run plain = run(arguments + command);
    EXPECT_EQ(plain.exitCode, 0) << plain.err.toStdString();
    EXPECT_TRUE(plain.out.contains(
        QStringLiteral("CRC-32 %1, SHA-256 %2").arg(digest.crc32Hex(), digest.sha256Hex())))
        << plain.out.toStdString();
    const Run json = run(arguments + QStringList{"--json"} + command);
    const QJsonObject programmer =
        QJsonDocument::fromJson(json.rawOut).object()["programmers"].toArray()[0].toObject();
    EXPECT_EQ(programmer["crc32"].toString(), digest.crc32Hex());
    EXPECT_EQ(programmer["sha256"].toString(), digest.sha256Hex());
  }
}

}  // namespace
