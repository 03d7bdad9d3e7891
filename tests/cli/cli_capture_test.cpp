// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QCryptographicHash>
#include <QRegularExpression>

#include "capture_check.h"
#include "cli/capture/capture_writer.h"
#include "cli_process.h"
#include "support/odd_nodes.h"

// Captures written by --trace=FILE and answered from by --programmer replay:FILE.
namespace {

// One recorded run and what it must end with. The rows below fill the fields by position, so a new
// field has to be added to each row in the same place.
struct CaptureCase {
  const char* name;
  const char* programmer;  // the virtual programmer the capture is made on
  QByteArray chip;         // its chip before the run
  QByteArray image;        // image.bin, when the command takes it
  QStringList command;
  // Expected of the recorded run; the replay is then held to whatever the recorded run returned.
  int exitCode;
  // GoogleTest finds this by argument lookup and prints the row's name in place of a dump of its
  // bytes.
  friend void PrintTo(const CaptureCase& c, std::ostream* out) { *out << c.name; }
};

class CaptureReplay : public CliProcess, public testing::WithParamInterface<CaptureCase> {};

// Runs the row's command on the virtual programmer, then twice from the capture: once with the
// same words on the command line, and once through replayDiffers, which gets the parsed capture
// and no command from the row.
TEST_P(CaptureReplay, GivesWhatTheRecordedRunGave) {
  const CaptureCase& c = GetParam();
  writeFile("chip.bin", c.chip);
  // Rows without an image leave image.bin out, so their commands cannot come to depend on it.
  if (!c.image.isEmpty()) writeFile("image.bin", c.image);
  const Run recorded =
      run(QStringList{"--programmer", c.programmer, "--trace=run.capture"} + c.command);
  // A run that already ended otherwise than the row says would make the comparison with its replay
  // meaningless, so the test stops.
  ASSERT_EQ(recorded.exitCode, c.exitCode) << recorded.err.toStdString();
  const QByteArray captured = readFile("run.capture");
  // The first line carries the format number; a capture with another number is refused by the
  // reader.
  ASSERT_TRUE(captured.startsWith("# pelnovo-cli capture 1\n")) << captured.left(200).toStdString();

  const QByteArray readBefore = readFile("out.bin");
  // Removed after its bytes were kept, so the replay has to make the file itself. For a command
  // such as verify there is no out.bin, and both reads meet a missing file.
  QFile::remove(path("out.bin"));
  const Run replayed = run(QStringList{"--programmer", "replay:run.capture"} + c.command);
  EXPECT_EQ(replayed.exitCode, recorded.exitCode) << replayed.err.toStdString();
  // Times change from run to run even when all else is equal, so they are taken out of both texts
  // before comparing.
  EXPECT_EQ(capturecheck::withoutTimes(replayed.out), capturecheck::withoutTimes(recorded.out));
  EXPECT_EQ(readFile("out.bin"), readBefore);

  // The capture alone is enough: its header holds the command, the image and the result.
  auto parsed = cli::parseCapture(captured);
  ASSERT_TRUE(std::holds_alternative<cli::Capture>(parsed))
      << std::get<QString>(parsed).toStdString();
  const QString differs = capturecheck::replayDiffers(
      std::get<cli::Capture>(parsed),
      {PELNOVO_CLI_PATH, {}, {"--programmer", "replay:" + path("run.capture")}});
  EXPECT_TRUE(differs.isEmpty()) << differs.toStdString();
}

// The 24C02 contents shared by the rows, by the ReplayRefusal fixture and by the trace file test.
const QByteArray chip02 = CliProcess::randomImage(256, 21);
QByteArray onePageChanged() {
  QByteArray bytes = chip02;
  // Byte 40 opens page 5 of the 8-byte pages (40 / 8 = 5), so a smart write of this image has a
  // single page to change, and verify is sure to find a difference.
  bytes[40] = static_cast<char>(~bytes[40]);
  return bytes;
}

// The rows cover runs that succeed, runs that find a difference (exit code 1) and runs whose
// exchange fails (exit code 5), since a replay has to repeat failures too. The number after @ is
// the exchange that goes wrong, counted from 0. A 24C02 is read in eight 32-byte blocks, exchanges
// 0 to 7, so bad-markers@8 strikes the first page write of the smart write, while no-answer@2
// strikes the third block of a read.
INSTANTIATE_TEST_SUITE_P(
    Runs, CaptureReplay,
    testing::Values(
        CaptureCase{"read", "sim:chip.bin", chip02, {}, {"-c", "24C02", "read", "out.bin"}, 0},
        CaptureCase{"readToStandardOutput",
                    "sim:chip.bin",
                    chip02,
                    {},
                    {"-c", "24C02", "--format", "ihex", "read", "-"},
                    0},
        CaptureCase{"smartWrite",
                    "sim:chip.bin",
                    chip02,
                    onePageChanged(),
                    {"-c", "24C02", "write", "image.bin"},
                    0},
        CaptureCase{"verifyDiffers",
                    "sim:chip.bin",
                    chip02,
                    onePageChanged(),
                    {"-c", "24C02", "verify", "image.bin"},
                    1},
        CaptureCase{"failedWrite",
                    "sim:chip.bin,bad-markers@8",
                    chip02,
                    onePageChanged(),
                    {"-c", "24C02", "write", "image.bin"},
                    5},
        CaptureCase{"writeProtected",
                    "sim:chip.bin,write-protect",
                    chip02,
                    onePageChanged(),
                    {"-c", "24C02", "write", "image.bin"},
                    1},
        CaptureCase{"noAnswer",
                    "sim:chip.bin,no-answer@2",
                    chip02,
                    {},
                    {"-c", "24C02", "read", "out.bin"},
                    5},
        CaptureCase{"blankJson",
                    "sim:chip.bin",
                    CliProcess::blank(256),
                    {},
                    {"-c", "24C02", "--json", "blank"},
                    0},
        CaptureCase{"checksum",
                    "sim:chip.bin",
                    chip02,
                    chip02,
                    {"-c", "24C02", "checksum", "image.bin"},
                    0}),
    [](const auto& info) { return std::string(info.param.name); });

// Leaves a good capture of a read, read.capture, and the file it read, out.bin. Each test then
// changes either the command or the capture, and expects the replay to stop with exit code 5.
class ReplayRefusal : public CliProcess {
 protected:
  void SetUp() override {
    writeFile("chip.bin", chip02);
    // Recorded with --a0, so a replay has to give --a0 as well for its requests to match.
    const Run recorded = run({"-c", "24C02", "--a0", "--programmer", "sim:chip.bin",
                              "--trace=read.capture", "read", "out.bin"});
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err.toStdString();
  }
};

TEST_F(ReplayRefusal, StopsAtTheFirstRequestThatDiffersNamingExchangeAndByte) {
  // SetUp left this file from the recorded run; unless it goes first, the last check could not
  // tell whether the refused replay wrote one.
  QFile::remove(path("out.bin"));
  // Without --a0 the device select byte (byte 2 of the request) is 0xA0, not 0xA2.
  const Run replayed =
      run({"-c", "24C02", "--programmer", "replay:read.capture", "read", "out.bin"});
  EXPECT_EQ(replayed.exitCode, 5);
  EXPECT_TRUE(
      replayed.err.contains("exchange 0 stopped: the request differs from the capture at byte 2: "
                            "0xA0 sent, 0xA2 recorded"))
      << replayed.err.toStdString();
  EXPECT_FALSE(QFile::exists(path("out.bin")));
}

TEST_F(ReplayRefusal, StopsAtARequestPastTheCapturesEnd) {
  QByteArray capture = readFile("read.capture");
  // Takes the last two lines off, a request and its answer. The final newline goes first, since
  // otherwise the first truncate would remove only that; each truncate then cuts one line:
  // "a\nb\nc\nd" becomes "a\nb\nc", then "a\nb". The newline is put back when the file is written.
  capture.chop(1);
  for (int line = 0; line < 2; ++line) capture.truncate(capture.lastIndexOf('\n'));
  writeFile("short.capture", capture + '\n');
  const auto exchanges = capture.count(" 0 > ");  // the requests left, each answered
  const Run replayed =
      run({"-c", "24C02", "--a0", "--programmer", "replay:short.capture", "read", "out.bin"});
  EXPECT_EQ(replayed.exitCode, 5);
  // Exchanges count from 0, so the number of requests left is also the number of the first one
  // missing. The 24C02 read has exchanges 0 to 7; with the last cut off, seven remain and the
  // message names exchange 7.
  const QString expected =
      QStringLiteral("exchange %1 stopped: the capture ends before this exchange").arg(exchanges);
  EXPECT_TRUE(replayed.err.contains(expected)) << replayed.err.toStdString();
}

// Each row must end with its own exit code and message: 3 for a file that cannot be used, 2 for a
// command line that makes no sense.
TEST_F(CliProcess, RefusesWhatIsNoCaptureToReplayAndNoFileToTraceTo) {
  writeFile("text.capture", "hello\n");
  writeFile("newer.capture", "# pelnovo-cli capture 2\n");
  // A well-formed programmer line, the base for the damaged ones below. The newline is a separate
  // ordinary literal because a raw string would keep the backslash and the n as two characters.
  const QByteArray programmer =
      R"(# programmer: {"manufacturer":"Pelnovo","path":"/dev/hidraw-virtual-0",)"
      R"("product":"Virtual 24Cxx programmer","productId":1152,"serial":"sim:a.bin",)"
      R"("usage":512,"usagePage":65451,"vendorId":5824})"
      "\n";
  const QByteArray magic = "# pelnovo-cli capture 1\n";
  writeFile("bad.capture", magic + programmer + "0.1 0 > 00 01\n");
  // Damaged programmer lines: IDs missing, an ID as text, one programmer listed twice.
  writeFile("noIds.capture", magic + "# programmer: {\"path\":\"p\"}\n");
  // The copy is needed because replace() changes its object in place, and programmer is const and
  // used again below. Only the vendor ID becomes text; the rest of the line stays valid.
  writeFile("textId.capture", magic + QByteArray(programmer).replace("5824", "\"5824\""));
  writeFile("twice.capture", magic + programmer + programmer);
  const struct {
    QStringList arguments;
    int exitCode;
    const char* message;
  } cases[] = {
      {{"--programmer", "replay:text.capture"}, 3, "text.capture: not a pelnovo-cli capture"},
      {{"--programmer", "replay:newer.capture"},
       3,
       "capture format 2; this program reads format 1"},
      {{"--programmer", "replay:bad.capture"}, 3, "capture line 3: bad report"},
      {{"--programmer", "replay:noIds.capture"}, 3, "capture line 2: bad programmer"},
      {{"--programmer", "replay:textId.capture"}, 3, "capture line 2: bad programmer"},
      {{"--programmer", "replay:twice.capture"}, 3, "capture line 3: bad programmer"},
      {{"--programmer", "replay:missing.capture"}, 3, "missing.capture"},
      {{"--programmer", "replay:text.capture", "--programmer", "sim:chip.bin"},
       2,
       "replay:FILE stands alone"},
      {{"--programmer", "sim:chip.bin", "--trace="}, 2, "--trace=FILE needs a file name"},
      {{"--programmer", "sim:chip.bin", "--trace=-"}, 2, "--trace=FILE needs a file name"},
      {{"--programmer", "sim:chip.bin", "--trace=a", "--trace=b"}, 2, "more than once"},
      {{"--programmer", "sim:chip.bin", "--trace=no/such/folder/t"}, 3, "no/such/folder/t"},
  };
  for (const auto& c : cases) {
    // The command is the same for all rows and needs no image file, so a refusal can only come
    // from the row's own arguments.
    const Run result = run(c.arguments + QStringList{"-c", "24C02", "blank"});
    EXPECT_EQ(result.exitCode, c.exitCode) << c.message;
    EXPECT_TRUE(result.err.contains(c.message)) << result.err.toStdString();
  }
}

// A file that cannot take the capture is found before the first exchange; a named pipe is
// never waited on.
TEST_F(CliProcess, TraceFileThatCannotTakeACaptureStopsTheRunBeforeTheChip) {
  writeFile("chip.bin", chip02);
  writeFile("image.bin", onePageChanged());
  const support::NamedPipe pipe(dir.path(), QStringLiteral("pipe"));
  // Without a pipe the first row would test a missing file instead.
  ASSERT_TRUE(pipe.made());
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
  // A pipe, a device and a folder: names that exist but cannot become a capture. For the folder
  // only the start of the message is checked.
  const struct {
    QString trace;
    QString message;
  } cases[] = {
      {pipe.path(), "pipe: not a regular file"},
      {support::deviceName(), support::deviceName() + ": not a regular file"},
      {"folder", "folder: "},
  };
  for (const auto& c : cases) {
    // write is used because it would leave a mark: the image differs from the chip in byte 40, so
    // a run that got as far as writing would change chip.bin.
    const Run result = run({"-c", "24C02", "--programmer", "sim:chip.bin", "--trace=" + c.trace,
                            "write", "image.bin"});
    EXPECT_EQ(result.exitCode, 3) << c.trace.toStdString();
    EXPECT_TRUE(result.err.contains(c.message)) << result.err.toStdString();
    EXPECT_EQ(readFile("chip.bin"), chip02) << c.trace.toStdString();
  }
}

TEST_F(ReplayRefusal, ReportsAReadWhoseImageIsNotTheOneTheCaptureRecords) {
  // Taken from the recorded out.bin, so it has to be computed before that file is removed below.
  const QByteArray recordedDigest =
      QCryptographicHash::hash(readFile("out.bin"), QCryptographicHash::Sha256).toHex();
  QByteArray capture = readFile("read.capture");
  // A SHA-256 in hexadecimal has 64 digits. The replacement has as many, so the line keeps its
  // form and only the value is wrong.
  const QByteArray edited(64, '0');
  // Makes sure there is something to replace; otherwise edited.capture would be the good capture
  // under another name.
  ASSERT_TRUE(capture.contains("# read: " + recordedDigest));
  writeFile("edited.capture", capture.replace(recordedDigest, edited));
  QFile::remove(path("out.bin"));
  const Run replayed =
      run({"-c", "24C02", "--a0", "--programmer", "replay:edited.capture", "read", "out.bin"});
  // The exchanges all match the capture here; the replay fails only when the whole image is
  // compared with the recorded digest, and then no file may be left.
  EXPECT_EQ(replayed.exitCode, 5);
  EXPECT_TRUE(replayed.err.contains("the image read has SHA-256 " + recordedDigest +
                                    "; the capture recorded " + edited))
      << replayed.err.toStdString();
  EXPECT_FALSE(QFile::exists(path("out.bin")));
}

// The words a capture keeps have to run again elsewhere: on another programmer, without a new
// trace and without the folders of the first run.
TEST(ReplayArguments, LeaveOutTheTraceAndTheProgrammerAndNameTheFileAlone) {
  // An option's value may be its own word (--programmer sim:x.bin) or joined to it
  // (--programmer=sim:x), and both forms go. A bare --trace takes no value, so the -c after it
  // must stay. After -- nothing is an option any more: --trace=odd is the file there. The name "-"
  // has no folder to lose.
  const struct {
    QStringList given;
    QString file;
    QStringList replayed;
  } cases[] = {
      {{"-c", "24C02", "--programmer", "sim:x.bin", "--trace=t", "read", "/tmp/d/out.bin"},
       "/tmp/d/out.bin",
       {"-c", "24C02", "read", "out.bin"}},
      {{"--programmer=sim:x", "--trace", "-c", "24C02", "write", "--", "-img.bin"},
       "-img.bin",
       {"-c", "24C02", "write", "--", "-img.bin"}},
      {{"-c", "24C02", "write", "--", "--trace=odd"},
       "--trace=odd",
       {"-c", "24C02", "write", "--", "--trace=odd"}},
      {{"-c", "24C02", "read", "-"}, "-", {"-c", "24C02", "read", "-"}},
  };
  for (const auto& c : cases) EXPECT_EQ(cli::replayArguments(c.given, c.file), c.replayed);
}

}  // namespace
