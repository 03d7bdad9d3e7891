// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <thread>

#include "cli_process.h"
#include "support/file_identity.h"

// The serial numbers' state file: a damaged one stops the run before any chip instead of
// starting the numbers again, it is only ever replaced whole, and a number that cannot be used
// is found before a chip is touched and is not used up by it.
namespace {

struct ChipSize {
  const char* name;
  qsizetype bytes;
};

constexpr ChipSize chipSizes[] = {{"24C02", 256}, {"24C32", 4096}, {"24C512", 65536}};

class SerialState : public CliProcess {
 public:
  // The chip before the run: bytes no write would leave by chance.
  QByteArray chipBefore;

  void prepare(const ChipSize& chip) {
    chipBefore = randomImage(chip.bytes, 7);
    writeFile("chip.bin", chipBefore);
    writeFile("image.bin", randomImage(32, 8));
  }

  // A write (or program) that stamps ASCII decimal at 0x10, tracing every exchange.
  Run stampRun(const ChipSize& chip, const QString& stamp, const QStringList& command,
               const QStringList& more = {}) const {
    return run(QStringList{"-c", chip.name, "--programmer", "sim:chip.bin", "--trace", "--serial",
                           stamp, "--serial-file", "state"} +
               more + command);
  }

  [[nodiscard]] qulonglong state() const { return readFile("state").trimmed().toULongLong(); }

  // Whether a run sent anything to the programmer: the trace shows each request.
  static bool sentNothing(const Run& result) {
    return !result.err.contains(QRegularExpression(QStringLiteral("#\\d+ > ")));
  }
};

struct DamagedRow {
  const char* name;
  QByteArray content;
};

void PrintTo(const DamagedRow& row, std::ostream* out) { *out << row.name; }

class DamagedState : public SerialState,
                     public testing::WithParamInterface<std::tuple<ChipSize, DamagedRow>> {};

// An emptied or damaged file is no first run: starting again at --serial-start would give the
// numbers of chips already out a second time.
TEST_P(DamagedState, StopsTheRunBeforeAnyChip) {
  const auto& [chip, row] = GetParam();
  prepare(chip);
  writeFile("state", row.content);
  const Run result = stampRun(chip, "0x10:4:dec", {"write", "image.bin"});
  EXPECT_EQ(result.exitCode, 3) << result.err.toStdString();
  EXPECT_TRUE(result.err.contains("state: no serial number in it")) << result.err.toStdString();
  EXPECT_TRUE(sentNothing(result)) << result.err.toStdString();
  EXPECT_EQ(readFile("chip.bin"), chipBefore);
  EXPECT_EQ(readFile("state"), row.content) << "left for a person to look at";
}

INSTANTIATE_TEST_SUITE_P(
    Table, DamagedState,
    testing::Combine(testing::ValuesIn(chipSizes),
                     testing::Values(DamagedRow{"Empty", ""}, DamagedRow{"OnlyALineEnd", "\n"},
                                     DamagedRow{"Letters", "abc\n"}, DamagedRow{"Signed", "-5\n"},
                                     DamagedRow{"TwoNumbers", "5\n6\n"},
                                     DamagedRow{"CutByNulBytes", QByteArray("12\0\0\0\0", 6)},
                                     // 72 digits: more than any number this program writes.
                                     DamagedRow{"OverLong", QByteArray(70, '0') + "42\n"},
                                     DamagedRow{"PastSixtyFourBits", "18446744073709551616\n"})),
    [](const auto& info) {
      return std::get<0>(info.param).name + std::string("_") + std::get<1>(info.param).name;
    });

class ChipTable : public SerialState, public testing::WithParamInterface<ChipSize> {};

// A crash at any moment must leave the old number or the new one, whole: the number goes into a
// new file, which takes the name, and the lock is held on a file the rename leaves alone.
TEST_P(ChipTable, StateIsReplacedWholeNeverRewrittenInPlace) {
  prepare(GetParam());
  writeFile("state", "41\n");
  const QByteArray before = support::fileIdentity(path("state"));
  ASSERT_FALSE(before.isEmpty());
  const Run result = stampRun(GetParam(), "0x10:4:dec", {"write", "image.bin"});
  ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
  EXPECT_EQ(readFile("chip.bin").mid(0x10, 4), "0041");
  EXPECT_EQ(readFile("state"), "00000000000000000042\n");
  const QByteArray after = support::fileIdentity(path("state"));
  ASSERT_FALSE(after.isEmpty());
  EXPECT_NE(after, before) << "a new file took the name";
  ASSERT_TRUE(QFile::exists(path("state.lock")));
  if (const auto bits = support::permissionBits(path("state.lock"))) {
    EXPECT_EQ(*bits, 0600U);
  }
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
            (QStringList{"chip.bin", "image.bin", "state", "state.lock"}))
      << "no new file left behind";
}

// The tenth number does not fit one digit: the run stops before that chip, and the number
// stays for the next run, which stops before any chip instead of using up another.
TEST_P(ChipTable, NumberThatStopsARunIsNotUsedUp) {
  prepare(GetParam());
  writeFile("state", "9\n");
  const QStringList program{"program", "--repeat", "3", "image.bin"};
  const Run first = stampRun(GetParam(), "0x10:1:dec", program);
  EXPECT_EQ(first.exitCode, 2) << first.err.toStdString();
  EXPECT_TRUE(first.err.contains("serial number 10 does not fit")) << first.err.toStdString();
  EXPECT_EQ(readFile("chip.bin")[0x10], '9');
  EXPECT_EQ(state(), 10U);
  const QByteArray chipAfterFirst = readFile("chip.bin");
  for (int rerun = 0; rerun < 2; ++rerun) {
    const Run again = stampRun(GetParam(), "0x10:1:dec", program);
    EXPECT_EQ(again.exitCode, 2) << again.err.toStdString();
    EXPECT_TRUE(again.err.contains("serial number 10 does not fit")) << again.err.toStdString();
    EXPECT_TRUE(sentNothing(again)) << again.err.toStdString();
    EXPECT_EQ(state(), 10U);
    EXPECT_EQ(readFile("chip.bin"), chipAfterFirst);
  }
}

// The last 64-bit numbers: the one whose next number would pass 64 bits is never stamped.
TEST_P(ChipTable, NumbersRunOutAsAUsageError) {
  prepare(GetParam());
  writeFile("state", "18446744073709551614\n");
  const Run last = stampRun(GetParam(), "0x10:8:be", {"program", "--repeat", "2", "image.bin"});
  EXPECT_EQ(last.exitCode, 2) << last.err.toStdString();
  EXPECT_TRUE(last.err.contains("serial numbers run out at 18446744073709551615"))
      << last.err.toStdString();
  EXPECT_EQ(readFile("chip.bin").mid(0x10, 8).toHex(), "fffffffffffffffe");
  EXPECT_EQ(state(), 18446744073709551615ULL);
  const QByteArray chipAfter = readFile("chip.bin");
  const Run none = stampRun(GetParam(), "0x10:8:be", {"write", "image.bin"});
  EXPECT_EQ(none.exitCode, 2) << none.err.toStdString();
  EXPECT_TRUE(sentNothing(none)) << none.err.toStdString();
  EXPECT_EQ(readFile("chip.bin"), chipAfter);
}

INSTANTIATE_TEST_SUITE_P(Table, ChipTable, testing::ValuesIn(chipSizes),
                         [](const auto& info) { return std::string(info.param.name); });

struct FirstNumberRow {
  const char* name;
  const char* state;  // none: no state file yet
  int exitCode;
  const char* stamped;  // at 0x10 on success; else the message
};

void PrintTo(const FirstNumberRow& row, std::ostream* out) { *out << row.name; }

class FirstNumber : public SerialState,
                    public testing::WithParamInterface<std::tuple<ChipSize, FirstNumberRow>> {};

// What must fit the stamp is the number the run would use: the state file's when it has one,
// else --serial-start.
TEST_P(FirstNumber, IsTheOneActuallyUsed) {
  const auto& [chip, row] = GetParam();
  prepare(chip);
  if (row.state != nullptr) writeFile("state", row.state);
  const Run result =
      stampRun(chip, "0x10:1:dec", {"write", "image.bin"}, {"--serial-start", "300"});
  EXPECT_EQ(result.exitCode, row.exitCode) << result.err.toStdString();
  if (row.exitCode == 0) {
    EXPECT_EQ(readFile("chip.bin").mid(0x10, 1), row.stamped);
    return;
  }
  EXPECT_TRUE(result.err.contains(row.stamped)) << result.err.toStdString();
  EXPECT_TRUE(sentNothing(result)) << result.err.toStdString();
  EXPECT_EQ(readFile("chip.bin"), chipBefore);
  EXPECT_EQ(QFileInfo::exists(path("state")), row.state != nullptr) << "no state file made";
}

INSTANTIATE_TEST_SUITE_P(
    Table, FirstNumber,
    testing::Combine(testing::ValuesIn(chipSizes),
                     testing::Values(FirstNumberRow{"StateWins", "5\n", 0, "5"},
                                     FirstNumberRow{"NoStateStartDoesNotFit", nullptr, 2,
                                                    "serial number 300 does not fit"},
                                     FirstNumberRow{"StateDoesNotFit", "12\n", 2,
                                                    "serial number 12 does not fit"})),
    [](const auto& info) {
      return std::get<0>(info.param).name + std::string("_") + std::get<1>(info.param).name;
    });

// Two processes share the state file and a log while something empties the file again and
// again: each stops with a file error at its next number, and no number is in two chips.
TEST_F(SerialState, EmptiedWhileTwoProcessesRunStopsBothAndIssuesNoNumberTwice) {
  writeFile("image.bin", randomImage(256, 31));
  std::vector<std::unique_ptr<QProcess>> processes;
  for (const char* chip : {"sim:a.bin", "sim:b.bin"}) {
    auto& process = processes.emplace_back(std::make_unique<QProcess>());
    process->setWorkingDirectory(dir.path());
    process->start(PELNOVO_CLI_PATH,
                   {"-c", "24C02", "--programmer", chip, "--serial", "0x10:4:dec", "--serial-file",
                    "state", "--log", "log.jsonl", "program", "--repeat", "100000", "image.bin"});
    ASSERT_TRUE(process->waitForStarted());
  }
  QDeadlineTimer started(20'000);
  while (readFile("log.jsonl").count('\n') < 4 && !started.hasExpired())
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  QDeadlineTimer deadline(60'000);
  // Each wait lets the process object see its process end.
  const auto running = [&] {
    for (auto& process : processes)
      if (process->state() != QProcess::NotRunning) (void)process->waitForFinished(1);
    return std::ranges::any_of(
        processes, [](const auto& process) { return process->state() != QProcess::NotRunning; });
  };
  while (running() && !deadline.hasExpired()) {
    QFile state(path("state"));
    if (state.open(QIODevice::WriteOnly | QIODevice::Truncate)) state.close();
  }
  for (auto& process : processes) {
    if (process->state() != QProcess::NotRunning) {
      process->kill();  // no chance to tidy up, as a crash gives none
      ASSERT_TRUE(process->waitForFinished(20'000));
    }
    EXPECT_EQ(process->exitStatus(), QProcess::NormalExit) << "stopped by itself";
    EXPECT_EQ(process->exitCode(), 3);
    EXPECT_TRUE(process->readAllStandardError().contains("state: no serial number in it"));
  }
  QSet<QString> serials;
  qsizetype records = 0;
  for (const QByteArray& line : readFile("log.jsonl").split('\n')) {
    if (line.isEmpty()) continue;
    ++records;
    const QString serial = QJsonDocument::fromJson(line).object()["serial"].toString();
    EXPECT_FALSE(serials.contains(serial)) << serial.toStdString() << " stamped twice";
    serials.insert(serial);
  }
  EXPECT_GE(records, 4);
}

}  // namespace
