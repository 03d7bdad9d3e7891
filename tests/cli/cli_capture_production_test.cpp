// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QDir>
#include <algorithm>
#include <string>

#include "capture_check.h"
#include "cli_process.h"

// Captures of production runs (serial numbers, logs, gangs) and what a capture may hold.
namespace {

// The lines that tell a chip's serial number, in a fixed order: programmers' threads print
// them as they come.
std::string serialLines(const QString& out) {
  QStringList lines;
  // Repeated lines are kept, so a number printed twice in one run and once in the other still
  // makes the two results differ.
  for (const QString& line : out.split('\n'))
    if (line.contains(QLatin1String("serial number"))) lines << line;
  std::ranges::sort(lines);
  return lines.join('\n').toStdString();
}

// 256 bytes fill a 24C02 exactly. The second argument picks the contents, and the same pair gives
// the same bytes.
const QByteArray image = CliProcess::randomImage(256, 33);

// Records a two-chip run first, then changes the files that run left behind, so that each test can
// tell a number or log line taken from the capture from one taken from the folder.
class ProductionReplay : public CliProcess {
 protected:
  // Recording and replay share these words, so the two runs differ only in the programmer and in
  // --trace. --repeat 2 gives two chips and so two serial number lines.
  const QStringList command{"-c",    "24C02",    "program", "image.bin",     "--repeat",
                            "2",     "--serial", "0:2",     "--serial-file", "serial.state",
                            "--log", "chips.csv"};

  // The order matters: the state file has to exist before its length can be copied, and the log
  // may go only after the recorded run has written it. A failed ASSERT ends SetUp and keeps the
  // test body from running on half-made files.
  void SetUp() override {
    writeFile("chip.bin", blank(256));
    writeFile("image.bin", image);
    recorded = run(QStringList{"--programmer", "sim:chip.bin", "--trace=run.capture"} + command);
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err.toStdString();
    // Guards the later comparison: without any serial number lines, two empty strings would
    // compare equal.
    ASSERT_EQ(recorded.out.count("serial number"), 2) << recorded.out.toStdString();
    // Another station has gone on numbering since, and keeps its own log.
    const QByteArray state = readFile("serial.state");
    // The new state keeps the length of the recorded one, with one byte set aside for the newline:
    // a state file of 11 bytes becomes seven zeros, 500 and the newline. A replay that read it
    // would number its chips from there and not from 1.
    otherState = QByteArray::number(500).rightJustified(state.size() - 1, '0') + '\n';
    writeFile("serial.state", otherState);
    // With the log gone, a chips.csv found after a replay can only come from that replay.
    QFile::remove(path("chips.csv"));
  }

  Run recorded;
  // The exact bytes the state file must still hold after a replay, leading zeros and newline
  // included.
  QByteArray otherState;
};

TEST_F(ProductionReplay, UsesTheRecordedNumbersAndTouchesNoStateFileNorLog) {
  const Run replayed = run(QStringList{"--programmer", "replay:run.capture"} + command);
  EXPECT_EQ(replayed.exitCode, 0) << replayed.err.toStdString();
  // The state file now says 500, so equal lines mean the numbers came from the capture.
  EXPECT_EQ(serialLines(replayed.out), serialLines(recorded.out));
  EXPECT_EQ(readFile("serial.state"), otherState);
  EXPECT_FALSE(QFile::exists(path("chips.csv")));
}

TEST_F(ProductionReplay, CountsAChipWhoseRequestDiffersAsFailed) {
  QByteArray other = image;
  // Inverting the byte makes it differ whatever its value. With the 24C02's 8-byte pages, byte 100
  // lies in page 12, bytes 96 to 103.
  other[100] = static_cast<char>(~other[100]);
  writeFile("image.bin", other);
  const Run replayed = run(QStringList{"--programmer", "replay:run.capture"} + command);
  EXPECT_EQ(replayed.exitCode, 5) << replayed.err.toStdString();
  EXPECT_TRUE(replayed.out.contains("chip 1, serial number 1: ")) << replayed.out.toStdString();
  // The number 1 again comes from the capture. The summary counts one chip although --repeat asks
  // for two: the run goes no further after a chip that fails.
  EXPECT_TRUE(replayed.out.contains("chips: 0 good, 1 failed")) << replayed.out.toStdString();
  EXPECT_EQ(readFile("serial.state"), otherState);
}

TEST_F(CliProcess, GangReplayGivesEachProgrammerItsOwnExchangesAndNumbersWhateverTheThreadOrder) {
  // One chip file for each programmer, both blank, so the two threads have the same work and may
  // finish in either order.
  writeFile("a.bin", blank(256));
  writeFile("b.bin", blank(256));
  writeFile("image.bin", image);
  const QStringList command{"-c", "24C02",    "--all",   "program",       "image.bin",   "--repeat",
                            "3",  "--serial", "0:2:bcd", "--serial-file", "serial.state"};
  const Run recorded = run(QStringList{"--programmer", "sim:a.bin", "--programmer", "sim:b.bin",
                                       "--trace=gang.capture"} +
                           command);
  ASSERT_EQ(recorded.exitCode, 0) << recorded.err.toStdString();
  // Two programmers with three chips each make six lines.
  ASSERT_EQ(recorded.out.count("serial number"), 6) << recorded.out.toStdString();
  // Threads may interleave differently each time, so one matching replay would prove little. The
  // state file is left as the recorded run ended it: a replay that numbered from it would print
  // other numbers.
  for (int replay = 0; replay < 10; ++replay) {
    const Run replayed = run(QStringList{"--programmer", "replay:gang.capture"} + command);
    EXPECT_EQ(replayed.exitCode, 0) << "replay " << replay << ": " << replayed.err.toStdString();
    EXPECT_EQ(serialLines(replayed.out), serialLines(recorded.out)) << "replay " << replay;
  }
}

// A capture is sent to others: the folders the user keeps files in stay at home.
TEST_F(CliProcess, CaptureHoldsTheRunsFilesByTheirNamesAlone) {
  // The folder name "someone" is the word searched for in the captures below. It must not occur in
  // the options or file names for another reason.
  const QString folder = path("home/someone/bench");
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString in = folder + '/';
  const struct {
    const char* name;
    // The paths stand in different places on purpose: in programmer specifications, in --device,
    // in option values and as the command's own file.
    QStringList arguments;
  } cases[] = {
      {"readOnTheSecondOfTwo",
       {"--programmer", "sim:" + in + "a.bin", "--programmer", "sim:" + in + "b.bin", "--device",
        "sim:" + in + "b.bin", "-c", "24C02", "read", in + "dump.bin"}},
      {"program",
       {"--programmer", "sim:" + in + "a.bin", "-c", "24C02", "--json", "program", in + "image.bin",
        "--repeat", "1", "--serial", "0:2", "--serial-file", in + "serial.state", "--log",
        in + "chips.csv"}},
  };
  for (const auto& c : cases) {
    // Written anew for each case, so what one command does to the chips cannot reach the next.
    writeFile("home/someone/bench/a.bin", blank(256));
    writeFile("home/someone/bench/b.bin", randomImage(256, 4));
    writeFile("home/someone/bench/image.bin", image);
    // The capture itself goes into the same folder, so the value of --trace is one more path that
    // must not show up in it.
    const QString capturePath = in + c.name + ".capture";
    const Run recorded = run(QStringList{"--trace=" + capturePath} + c.arguments);
    ASSERT_EQ(recorded.exitCode, 0) << c.name << ": " << recorded.err.toStdString();
    // readFile takes a name relative to the test's folder, so the folder and one separator are cut
    // off: with /tmp/x the cut is 7 characters and home/someone/bench/... remains.
    const QByteArray captured = readFile(capturePath.mid(dir.path().size() + 1));
    EXPECT_FALSE(captured.contains(dir.path().toUtf8())) << c.name << '\n' << captured.data();
    // The first check finds whole paths, this one also finds a path that was only shortened.
    EXPECT_FALSE(captured.contains("someone")) << c.name << '\n' << captured.data();

    // It still replays on its own, programmers matched by the names it keeps.
    auto parsed = cli::parseCapture(captured);
    // std::get below throws when the variant holds the error text, so a capture that does not
    // parse has to end the test here.
    ASSERT_TRUE(std::holds_alternative<cli::Capture>(parsed)) << c.name;
    const QString differs = capturecheck::replayDiffers(
        std::get<cli::Capture>(parsed),
        {PELNOVO_CLI_PATH, {}, {"--programmer", "replay:" + capturePath}});
    // An empty text means the replay gave what the capture records; otherwise the text says what
    // differs.
    EXPECT_TRUE(differs.isEmpty()) << c.name << ": " << differs.toStdString();
  }
}

}  // namespace
