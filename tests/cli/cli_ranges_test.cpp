// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// --offset and --length, judged by Debian's srec_cat and srec_cmp: a read of a range holds
// exactly the chip's bytes there (at the chip's addresses in HEX and S-record files), and a
// raw file written at an offset leaves the chip as srec_cat composes it.

#include <QProcess>
#include <QStandardPaths>

#include "cli_process.h"

namespace {

// Shown when a test that compares with the srecord tools is skipped for lack of them.
constexpr const char* missingTools =
    "srec_cat and srec_cmp are not on PATH: Debian package srecord (scripts/deps.sh installs it)";

// Both programs are required, as the read tests use srec_cmp and the write tests srec_cat. The
// refusal tests and the last test in this file need neither.
bool toolsPresent() {
  return !QStandardPaths::findExecutable("srec_cat").isEmpty() &&
         !QStandardPaths::findExecutable("srec_cmp").isEmpty();
}

// Only the digits are put in capitals, so 255 gives 0xFF, the form the program's own messages use.
// The tests also pass it to the program and to the srecord tools as a number.
QString hex(qsizetype value) { return "0x" + QString::number(value, 16).toUpper(); }

// Adds the call to an outside tool in the test's directory, so that plain file names mean the same
// files to the tool as to the program under test.
class Ranges : public CliProcess {
 protected:
  // The tool's exit code; what it said joins a failure's message.
  int tool(const QString& program, const QStringList& arguments, QString& said) const {
    QProcess process;
    process.setWorkingDirectory(dir.path());
    process.start(program, arguments);
    process.waitForFinished(60'000);
    said = program + ' ' + arguments.join(' ') + '\n' + process.readAllStandardError();
    // A tool that crashed gives -1, so callers that compare with 0 do not take it for success.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  }
};

// One range to read. The ending of file selects the format the program writes, and toolFormat must
// name that same format to srec_cmp.
struct ReadRow {
  const char* name;
  const char* chip;
  qsizetype capacity;
  qsizetype offset;
  qsizetype length;  // 0: to the end of the chip
  const char* file;
  const char* toolFormat;  // how srec_cmp reads our file
};

class ReadRange : public Ranges, public testing::WithParamInterface<ReadRow> {};

TEST_P(ReadRange, HoldsTheChipsBytesThere) {
  if (!toolsPresent()) GTEST_SKIP() << missingTools;
  const ReadRow& row = GetParam();
  writeFile("chip.bin", randomImage(row.capacity, 41));
  QStringList arguments{"-c",           row.chip,   "--programmer",
                        "sim:chip.bin", "--offset", hex(row.offset)};
  if (row.length > 0) arguments << "--length" << QString::number(row.length);
  const Run result = run(arguments + QStringList{"read", row.file});
  ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
  // The end is exclusive. ToTheEndHex has offset 0x80 and no length, so end is 256 and 128 bytes
  // are expected.
  const qsizetype end = row.length > 0 ? row.offset + row.length : row.capacity;
  // The text stops at "byte" so that it fits the singular of the one-byte row as well as the
  // plural.
  EXPECT_TRUE(result.out.contains(QStringLiteral("read %1 byte").arg(end - row.offset)))
      << result.out.toStdString();

  // srec_cmp takes the whole chip file as raw data and crops it to the range, which leaves the
  // chip's own addresses, as the HEX and S-record files must carry them.
  QStringList expected{"chip.bin", "-binary", "-crop", hex(row.offset), hex(end)};
  // A raw file has no addresses: it begins with the range's first byte.
  if (QString(row.toolFormat) == "-binary")
    expected << "-offset"
             << "-" + hex(row.offset);
  QString said;
  EXPECT_EQ(tool("srec_cmp", QStringList{row.file, row.toolFormat} + expected, said), 0)
      << said.toStdString();
}

// The rows are chosen for their edges: 0x0F5 plus 0x30 crosses 0x100, 0x1FF is the last byte of
// 512, and 0xFFF0 plus 0x10 ends exactly at 65536.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadRange,
    testing::Values(ReadRow{"MidBlockBin", "24C02", 256, 0x21, 0x40, "out.bin", "-binary"},
                    ReadRow{"ToTheEndHex", "24C02", 256, 0x80, 0, "out.hex", "-intel"},
                    ReadRow{"AcrossBanksSrec", "24C16", 2048, 0x0F5, 0x30, "out.srec", "-motorola"},
                    ReadRow{"OneByteBin", "24C04", 512, 0x1FF, 1, "out.bin", "-binary"},
                    ReadRow{"LengthAloneHex", "24C04", 512, 0, 0x101, "out.hex", "-intel"},
                    ReadRow{"LastBytesWideHex", "24C512", 65536, 0xFFF0, 0x10, "out.hex",
                            "-intel"}),
    [](const testing::TestParamInfo<ReadRow>& info) { return info.param.name; });

// One raw file of fileBytes bytes to be written at offset. A length shorter than the file cuts it;
// the range has to end within capacity for the write to succeed.
struct WriteRow {
  const char* name;
  const char* chip;
  qsizetype capacity;
  qsizetype fileBytes;
  qsizetype offset;
  qsizetype length;  // 0: the whole file
};

class WriteAtOffset : public Ranges, public testing::WithParamInterface<WriteRow> {};

// The chip afterwards is the old chip with the file's first `length` bytes laid over it at the
// offset, as srec_cat composes it; verify of the same range then finds them equal although the
// rest of the chip differs from the file.
TEST_P(WriteAtOffset, LeavesTheChipAsSrecCatComposesIt) {
  if (!toolsPresent()) GTEST_SKIP() << missingTools;
  const WriteRow& row = GetParam();
  writeFile("chip.bin", randomImage(row.capacity, 5));
  // The same seed gives the same bytes as chip.bin. The run changes chip.bin, so srec_cat needs
  // this copy of the old content to build on.
  writeFile("before.bin", randomImage(row.capacity, 5));
  writeFile("part.bin", randomImage(row.fileBytes, 6));
  // The offset is given in decimal and the length in hexadecimal, the other way round from the
  // read test, so both options are tried in both notations.
  QStringList range{"--offset", QString::number(row.offset)};
  if (row.length > 0) range << "--length" << hex(row.length);
  const QStringList chipOptions{"-c", row.chip, "--programmer", "sim:chip.bin"};
  const Run written = run(chipOptions + range + QStringList{"write", "part.bin"});
  ASSERT_EQ(written.exitCode, 0) << written.err.toStdString();

  // Exclusive again: CutByLength ends at 0x40 + 0x25 = 0x65, and MidPage, with no length, at 0x13
  // + 20 = 0x27.
  const qsizetype end = row.offset + (row.length > 0 ? row.length : row.fileBytes);
  QString said;
  // The exclusion cuts the range out of the old content, and the part, moved to the offset and
  // cropped to the range, fills the gap. Without the cut both inputs would give values for the
  // same addresses, which srec_cat rejects when they differ.
  ASSERT_EQ(tool("srec_cat",
                 {"before.bin", "-binary", "-exclude", hex(row.offset), hex(end), "part.bin",
                  "-binary", "-offset", hex(row.offset), "-crop", hex(row.offset), hex(end), "-o",
                  "expected.bin", "-binary"},
                 said),
            0)
      << said.toStdString();
  EXPECT_EQ(readFile("chip.bin"), readFile("expected.bin"));

  const Run verified = run(chipOptions + range + QStringList{"verify", "part.bin"});
  EXPECT_EQ(verified.exitCode, 0) << verified.err.toStdString() << verified.out.toStdString();
  QByteArray changed = readFile("chip.bin");
  // The last byte of the range is the one changed, so a verify that stopped a byte early would
  // miss it.
  changed[end - 1] = static_cast<char>(~changed[end - 1]);
  writeFile("chip.bin", changed);
  const Run differs = run(chipOptions + range + QStringList{"verify", "part.bin"});
  EXPECT_EQ(differs.exitCode, 1);
  // The report must name the address as four digits without 0x: for CutByLength the changed byte
  // is at 0x64, so "0064:" is looked for.
  EXPECT_TRUE(differs.out.contains(hex(end - 1).mid(2).rightJustified(4, '0') + ":"))
      << differs.out.toStdString();
}

// ToTheLastByte fills the chip to its end, 0x6F0 + 0x110 = 0x800 = 2048. WidePages ends at 0x1FF0,
// short of the end, and CutByLength takes only 0x25 bytes of a 256-byte file.
INSTANTIATE_TEST_SUITE_P(Table, WriteAtOffset,
                         testing::Values(WriteRow{"MidPage", "24C02", 256, 20, 0x13, 0},
                                         WriteRow{"CutByLength", "24C02", 256, 256, 0x40, 0x25},
                                         WriteRow{"ToTheLastByte", "24C16", 2048, 0x110, 0x6F0, 0},
                                         WriteRow{"WidePages", "24C64", 8192, 100, 0x1FC0, 0x30}),
                         [](const testing::TestParamInfo<WriteRow>& info) {
                           return info.param.name;
                         });

// One command line that must be refused. Exit code 2 is for options that are wrong in themselves
// or for the chip or command, 3 for a file whose data does not fit the range.
struct RefusalRow {
  const char* name;
  QStringList arguments;
  int exitCode;
  const char* message;
};

class RangeRefusal : public Ranges, public testing::WithParamInterface<RefusalRow> {};

// Refused before the chip is touched: the chip file stays as it was and no request is sent.
TEST_P(RangeRefusal, NamesTheNumbersAndLeavesTheChip) {
  const RefusalRow& row = GetParam();
  const QByteArray chip = randomImage(256, 9);
  writeFile("chip.bin", chip);
  writeFile("part.bin", randomImage(64, 10));
  // Holds the bytes 1, 2, 3 and 4 at addresses 0x10 to 0x13, followed by the end record.
  writeFile("part.hex", ":0400100001020304E2\n:00000001FF\n");
  const Run result =
      run(QStringList{"-c", "24C02", "--programmer", "sim:chip.bin", "--trace"} + row.arguments);
  EXPECT_EQ(result.exitCode, row.exitCode);
  EXPECT_TRUE(result.err.contains(row.message)) << result.err.toStdString();
  // Counted from the trace, so --trace has to stay in the command line.
  EXPECT_EQ(requestsWithCode(result.err, "D1") + requestsWithCode(result.err, "DC"), 0);
  EXPECT_EQ(readFile("chip.bin"), chip);
}

// The addresses in the messages are the last ones reached: 0xF0 + 0x11 - 1 = 0x100, one past the
// chip's 0xFF, and for the 64 bytes of part.bin 0xE0 + 64 - 1 = 0x11F. In LengthMissesTheHexData
// the range stops at 0xF, just below the file's first byte at 0x10.
INSTANTIATE_TEST_SUITE_P(
    Table, RangeRefusal,
    testing::Values(
        RefusalRow{"OffsetPastTheChip",
                   {"--offset", "0x100", "read", "out.bin"},
                   2,
                   "--offset 0x100 lies past the end of a 24C02 (256 bytes, up to 0xFF)"},
        RefusalRow{"LengthPastTheChip",
                   {"--offset", "0xF0", "--length", "17", "read", "out.bin"},
                   2,
                   "--offset 0xF0 and --length 0x11 reach 0x100, past the end of a 24C02"},
        RefusalRow{"ZeroLength", {"--length", "0", "verify", "part.bin"}, 2, "at least 1"},
        RefusalRow{"NotANumber", {"--offset", "1O", "read", "out.bin"}, 2, "takes a number"},
        RefusalRow{"OffsetMovesNoHex",
                   {"--offset", "0x20", "write", "part.hex"},
                   2,
                   "part.hex carries its own addresses"},
        RefusalRow{"FilePlacedPastTheChip",
                   {"--offset", "0xE0", "write", "part.bin"},
                   3,
                   "part.bin placed at 0xE0 reaches address 0x11F, past the end of a 24C02"},
        RefusalRow{"LengthMissesTheHexData",
                   {"--length", "0x10", "write", "part.hex"},
                   3,
                   "part.hex holds no data from 0x0 to 0xF"},
        RefusalRow{"NotForErase", {"--offset", "0x10", "erase"}, 2, "not to erase"},
        RefusalRow{"NotForChecksum", {"--length", "0x10", "checksum"}, 2, "not to checksum"}),
    [](const testing::TestParamInfo<RefusalRow>& info) { return info.param.name; });

// A HEX file's bytes stay at its addresses; --length alone bounds them from the chip's start.
TEST_F(Ranges, LengthBoundsAHexFileAtItsOwnAddresses) {
  writeFile("chip.bin", blank(256));
  writeFile("part.hex", ":0400100001020304E2\n:00000001FF\n");
  // The length 0x12 covers 0x0 to 0x11, so of the file's four bytes at 0x10 to 0x13 only the first
  // two are written.
  const Run result =
      run({"-c", "24C02", "--programmer", "sim:chip.bin", "--length", "0x12", "write", "part.hex"});
  ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
  QByteArray expected = blank(256);
  expected[0x10] = 1;
  expected[0x11] = 2;
  // The whole chip is compared, so a third byte written at 0x12 would show, as would data moved to
  // address 0.
  EXPECT_EQ(readFile("chip.bin"), expected);
}

}  // namespace
