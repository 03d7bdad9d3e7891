// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli_process.h"

// A command line that is refused says why, naming the option, and leaves everything as it
// was: not even the missing chip file of a virtual programmer is made.
namespace {

struct RefusedRow {
  const char* name;
  QStringList arguments;  // after -c 24C02 --programmer sim:new.bin
  int exitCode;
  const char* err;  // on standard error
};

void PrintTo(const RefusedRow& row, std::ostream* out) { *out << row.name; }

class RefusedRuns : public CliProcess, public testing::WithParamInterface<RefusedRow> {};

TEST_P(RefusedRuns, SayWhyAndMakeNothing) {
  const RefusedRow& row = GetParam();
  writeFile("image.bin", randomImage(256, 31));
  writeFile("part.bin", randomImage(16, 32));
  writeFile("image.hex", ":04001000DEADBEEFB4\n:00000001FF\n");
  writeFile("image.srec", "S1070010DEADBEEFB0\nS9030000FC\n");
  const Run result = run(QStringList{"-c", "24C02", "--programmer", "sim:new.bin"} + row.arguments);
  EXPECT_EQ(result.exitCode, row.exitCode) << result.err.toStdString();
  EXPECT_TRUE(result.err.contains(row.err)) << result.err.toStdString();
  EXPECT_FALSE(QFile::exists(path("new.bin")));
  for (const char* made : {"other.bin", "a.state", "b.state", "a.jsonl", "b.jsonl", "out.bin"})
    EXPECT_FALSE(QFile::exists(path(made))) << made;
}

const QStringList serialProgram{"program", "--repeat", "1", "--serial", "0x80:2"};

INSTANTIATE_TEST_SUITE_P(
    Table, RefusedRuns,
    testing::Values(
        RefusedRow{"SerialTwice",
                   {"program", "--repeat", "1", "--serial", "0:2", "--serial", "2:2", "image.bin"},
                   2,
                   "--serial is given more than once"},
        RefusedRow{"SerialFileTwice",
                   serialProgram + QStringList{"--serial-file", "a.state", "--serial-file",
                                               "b.state", "image.bin"},
                   2, "--serial-file is given more than once"},
        RefusedRow{
            "SerialStartTwice",
            serialProgram + QStringList{"--serial-start", "5", "--serial-start", "9", "image.bin"},
            2, "--serial-start is given more than once"},
        RefusedRow{
            "SerialStepTwice",
            serialProgram + QStringList{"--serial-step", "1", "--serial-step", "2", "image.bin"}, 2,
            "--serial-step is given more than once"},
        RefusedRow{"LogTwice",
                   {"write", "--log", "a.jsonl", "--log", "b.jsonl", "image.bin"},
                   2,
                   "--log is given more than once"},
        RefusedRow{"RepeatTwice",
                   {"program", "--repeat", "1", "--repeat", "2", "image.bin"},
                   2,
                   "--repeat is given more than once"},
        RefusedRow{"OffsetTwice",
                   {"write", "--offset", "0", "--offset", "16", "part.bin"},
                   2,
                   "--offset is given more than once"},
        RefusedRow{"LengthTwice",
                   {"read", "--length", "16", "--length", "32", "out.bin"},
                   2,
                   "--length is given more than once"},
        RefusedRow{"PassesTwice",
                   {"read", "--passes", "2", "--passes", "3", "out.bin"},
                   2,
                   "--passes is given more than once"},
        RefusedRow{"VerifyTwice",
                   {"write", "--verify", "all", "--verify", "written", "image.bin"},
                   2,
                   "--verify is given more than once"},
        RefusedRow{"OffsetZeroWithIntelHex",
                   {"write", "--offset", "0", "image.hex"},
                   2,
                   "image.hex carries its own addresses"},
        RefusedRow{"OffsetZeroWithSRecord",
                   {"verify", "--offset", "0x0", "image.srec"},
                   2,
                   "image.srec carries its own addresses"},
        RefusedRow{"SerialBeforeTheRange",
                   {"program", "--repeat", "1", "--serial", "0:2", "--offset", "0x10", "part.bin"},
                   2,
                   "--serial at 0x0000-0x0001 lies outside the range 0x0010-0x001F"},
        RefusedRow{
            "SerialAcrossTheRangesEnd",
            {"program", "--repeat", "1", "--serial", "0x1F:2", "--offset", "0x10", "part.bin"},
            2,
            "--serial at 0x001F-0x0020 lies outside the range 0x0010-0x001F"},
        RefusedRow{"SerialPastTheLength",
                   serialProgram + QStringList{"--length", "0x40", "image.bin"}, 2,
                   "--serial at 0x0080-0x0081 lies outside the range 0x0000-0x003F"},
        RefusedRow{"WriteOfAMissingFile", {"write", "missing.bin"}, 3, "missing.bin"},
        RefusedRow{"TwoProgrammersWithoutDevice",
                   {"--programmer", "sim:other.bin", "write", "image.bin"},
                   4,
                   "2 programmers found"},
        RefusedRow{"ReadFromTwoProgrammers",
                   {"--programmer", "sim:other.bin", "--all", "read", "out.bin"},
                   2,
                   "read takes one programmer"}),
    [](const testing::TestParamInfo<RefusedRow>& info) { return info.param.name; });

// The serial number inside the range is stamped, and nothing outside the range is written.
TEST_F(CliProcess, SerialInsideTheRangeIsStamped) {
  writeFile("chip.bin", blank(256));
  writeFile("part.bin", QByteArray(16, '\x11'));
  const Run result =
      run({"-c", "24C02", "--programmer", "sim:chip.bin", "program", "--repeat", "1", "--serial",
           "0x12:2:be", "--serial-start", "0x0203", "--offset", "0x10", "part.bin"});
  ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
  QByteArray expected = blank(256);
  expected.replace(0x10, 16, QByteArray(16, '\x11'));
  expected[0x12] = 0x02;
  expected[0x13] = 0x03;
  EXPECT_EQ(readFile("chip.bin"), expected);
}

// A missing chip file is made, blank, by the run that uses the chip.
TEST_F(CliProcess, MissingChipFileIsMadeBlankByARunThatUsesIt) {
  const Run result = run({"-c", "24C02", "--programmer", "sim:new.bin", "blank"});
  EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
  EXPECT_EQ(readFile("new.bin"), blank(256));
}

}  // namespace
