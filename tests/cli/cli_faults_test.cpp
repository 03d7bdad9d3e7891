// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli_process.h"
#include "support/odd_nodes.h"

// What goes wrong, one row each: the exit code, the message, and the chip file as the fault
// leaves it. A write that fails keeps exactly what it reported as written, and sends nothing
// after the failing page.
namespace {

// Negative, so it cannot be taken for a page count. Zero would mean something else: the first page
// failed and may or may not be on the chip.
constexpr int unchanged = -1;

// One fault, with the command that meets it. Capacity and page size size the files and place the
// page that fails, so for rows refused before any exchange they only need to be consistent.
struct FaultRow {
  const char* name;
  const char* chip;
  qsizetype capacity;
  qsizetype pageBytes;
  // A fault is added after a comma, and the number after @ is the exchange it strikes, counted
  // from 0. More than one entry means several programmers at once.
  QStringList programmers;  // "sim:chip.bin..." specifications
  QStringList command;      // "IMG" is an image file of the chip's size
  int exitCode;
  const char* message;  // on standard error
  // Follows from the exchange number less the block reads that come first. A 24C32 has 4096 / 32 =
  // 128 reads, so a fault at exchange 130 leaves 2 pages confirmed and the failing page at 0x0040.
  // A 24C16 has 2048 / 32 = 64, so a fault at 140 leaves 76.
  int confirmedPages;   // pages the failed write reported; `unchanged`: the chip is untouched
};

// Keeps failure reports to the row's name, found by GoogleTest through argument lookup.
void PrintTo(const FaultRow& row, std::ostream* out) { *out << row.name; }

class Faults : public CliProcess, public testing::WithParamInterface<FaultRow> {};

// Sets up the same files for every row, runs the command and then checks the chip in one of two
// ways: untouched as a whole, or in three parts around the page that failed.
TEST_P(Faults, ExitCodeMessageAndChipAsLeft) {
  const FaultRow& row = GetParam();
  const QByteArray image = randomImage(row.capacity, 1);
  // The chip starts blank and the image is random, so a smart write finds each page different and
  // writes them in order from address 0. The page counts in the table rest on this.
  writeFile("chip.bin", blank(row.capacity));
  writeFile("image.bin", image);
  // One byte more than the chip holds, the smallest file that is too long.
  writeFile("big.bin", randomImage(row.capacity + 1, 1));
  QStringList arguments{"--chip", row.chip};
  // Each specification gets its own --programmer, which is how the row with two programmers comes
  // to need --device.
  for (const QString& programmer : row.programmers) arguments << "--programmer" << programmer;
  for (const QString& word : row.command) arguments << (word == "IMG" ? "image.bin" : word);
  const Run result = run(arguments);

  EXPECT_EQ(result.exitCode, row.exitCode);
  EXPECT_TRUE(result.err.contains(row.message)) << result.err.toStdString();
  // Standard output is meant here: on a failed write the count of confirmed pages goes to standard
  // error, where it is looked for below.
  EXPECT_FALSE(result.out.contains("wrote")) << "no success line after a failure";
  const QByteArray chip = readFile("chip.bin");
  // Covers commands that only read, and writes refused before the first page. The blank chip has
  // to be whole, and there is no page count to look for.
  if (row.confirmedPages == unchanged) {
    EXPECT_EQ(chip, blank(row.capacity));
    return;
  }
  // The comma ends the phrase, so the singular and plural forms are told apart and the number is
  // checked together with the word.
  const QString wrote = row.confirmedPages == 1
                            ? QStringLiteral("wrote 1 page,")
                            : QStringLiteral("wrote %1 pages,").arg(row.confirmedPages);
  EXPECT_TRUE(result.err.contains(wrote)) << result.err.toStdString();
  // Turns the count into an address. With 2 pages of 32 bytes it is 64: bytes 0 to 63 must be the
  // image's.
  const qsizetype confirmedBytes = row.confirmedPages * row.pageBytes;
  EXPECT_EQ(chip.first(confirmedBytes), image.first(confirmedBytes));
  // The failing page may or may not have reached the chip; nothing after it was sent.
  const qsizetype untouched = confirmedBytes + row.pageBytes;
  // Continues that example: bytes 64 to 95 are left unchecked and from 96 on 4000 bytes must be
  // blank. The failing page has to lie inside the chip, or the remaining length would be negative.
  EXPECT_EQ(chip.mid(untouched), blank(row.capacity - untouched));
}

// A 24C32's smart write reads its 128 blocks (exchanges 0-127) before the first page.
INSTANTIATE_TEST_SUITE_P(
    Table, Faults,
    testing::Values(FaultRow{"NoAnswer",
                             "24C32",
                             4096,
                             32,
                             {"sim:chip.bin,no-answer@130"},
                             {"write", "IMG"},
                             5,
                             "page write at 0x0040 (exchange 130): no answer",
                             2},
                    FaultRow{"PageNotConfirmed",
                             "24C32",
                             4096,
                             32,
                             {"sim:chip.bin,bad-markers@129"},
                             {"write", "IMG"},
                             5,
                             "page write at 0x0020 (exchange 129): page not confirmed",
                             1},
                    FaultRow{"UnpluggedMidway",
                             "24C16",
                             2048,
                             8,
                             {"sim:chip.bin,unplug@140"},
                             {"write", "IMG"},
                             5,
                             "(exchange 140): no answer",
                             76},
                    FaultRow{"NoAnswerOnRead",
                             "24C02",
                             256,
                             8,
                             {"sim:chip.bin,no-answer@3"},
                             {"read", "out.bin"},
                             5,
                             "read at 0x0060 (exchange 3): no answer",
                             unchanged},
                    FaultRow{"BadCopies",
                             "24C32",
                             4096,
                             32,
                             {"sim:chip.bin,bad-copies"},
                             {"checksum"},
                             5,
                             "the two copies of the answer differ",
                             unchanged},
                    FaultRow{"FileTooLong",
                             "24C02",
                             256,
                             8,
                             {"sim:chip.bin"},
                             {"write", "big.bin"},
                             3,
                             "past the end of a 24C02",
                             unchanged},
                    FaultRow{"UnreadableFile",
                             "24C32",
                             4096,
                             32,
                             {"sim:chip.bin"},
                             {"write", "missing.bin"},
                             3,
                             "missing.bin: No such file",
                             unchanged},
                    FaultRow{"UnknownChip",
                             "24C03",
                             4096,
                             32,
                             {"sim:chip.bin"},
                             {"blank"},
                             2,
                             "Unknown chip: 24C03",
                             unchanged},
                    FaultRow{"PinUsedAsBlockBit",
                             "24C08",
                             1024,
                             8,
                             {"sim:chip.bin"},
                             {"blank", "--a1"},
                             2,
                             "A1 cannot be set on a 24C08",
                             unchanged},
                    FaultRow{"SeveralWithoutDevice",
                             "24C32",
                             4096,
                             32,
                             {"sim:chip.bin", "sim:other.bin"},
                             {"write", "IMG"},
                             4,
                             "2 programmers found",
                             unchanged},
                    FaultRow{"UnknownDevice",
                             "24C32",
                             4096,
                             32,
                             {"sim:chip.bin"},
                             {"write", "IMG", "--device", "nowhere"},
                             4,
                             "no programmer nowhere",
                             unchanged}),
    [](const testing::TestParamInfo<FaultRow>& info) { return info.param.name; });

// A chip file that is a FIFO would block the run or surprise its writer: refused unopened.
TEST_F(CliProcess, ChipFileThatIsNoRegularFileIsRefused) {
  const support::NamedPipe fifo(dir.path(), QStringLiteral("fifo"));
  // If the pipe could not be made, the run would meet a missing file and the refusal would prove
  // nothing about pipes.
  ASSERT_TRUE(fifo.made());
  const Run result = run({"-c", "24C02", "--programmer", "sim:" + fifo.path(), "blank"});
  // The same exit code as for other files that cannot be used. The run has to come back by itself:
  // nobody opens the other end of the pipe, so a program that opened it to read could wait
  // forever.
  EXPECT_EQ(result.exitCode, 3);
  // The pipe is given by its full path, and only the end of it is matched, so the check does not
  // depend on where the test's folder lies.
  EXPECT_TRUE(result.err.contains("fifo: not a regular file")) << result.err.toStdString();
}

}  // namespace
