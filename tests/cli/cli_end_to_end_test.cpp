// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli_process.h"

// Every device command on virtual programmers whose chips live in files, on a small-family
// and a large-family chip, with the address pins set. Each row checks the exit code, the chip
// file afterwards and the line that tells the result.
namespace {

// The values name contents relative to image.bin: `image` makes the chip equal to the file,
// `other` fills it with different bytes of the same length.
enum class Start { blank, image, other };  // what the chip file holds first
// `unchanged` compares with the bytes written before the run, so it fits any starting contents.
enum class After { unchanged, image, blank };

// One device command with its starting point and its three results: exit code, chip file and
// result line. The rows fill the fields by position.
struct EndToEndRow {
  const char* name;
  const char* chip;
  // Sizes both the chip file and the image, so it has to agree with the chip named above it.
  qsizetype capacity;
  // Pin options for this chip. On some chips a pin serves as a block bit and is refused, as --a1
  // is on a 24C08, so the pins cannot be chosen freely for each row.
  QStringList pins;
  Start start;
  QStringList command;  // "IMG" is the image file
  int exitCode;
  After after;
  // Looked for as a part of standard output, so a row may give just the fixed part of a line, as
  // "differing bytes: " does.
  const char* keyLine;
};

// Found by GoogleTest through argument lookup, so a failure shows the row's name and not its raw
// bytes.
void PrintTo(const EndToEndRow& row, std::ostream* out) { *out << row.name; }

class EndToEnd : public CliProcess, public testing::WithParamInterface<EndToEndRow> {};

// `image` must use the same second argument, 1, as the image in the test body: the rows that
// expect equality rest on the two calls giving the same bytes.
QByteArray startContents(Start start, qsizetype size) {
  switch (start) {
    case Start::blank:
      return CliProcess::blank(size);
    case Start::image:
      return CliProcess::randomImage(size, 1);
    case Start::other:
      return CliProcess::randomImage(size, 2);
  }
  // Reached only by a value outside the enumerators, which gives an empty chip.
  return {};
}

TEST_P(EndToEnd, ExitCodeChipFileAndResultLine) {
  const EndToEndRow& row = GetParam();
  const QByteArray image = randomImage(row.capacity, 1);
  // Kept for later, as it is the expected chip for `unchanged` rows and the expected out.bin for
  // reads.
  const QByteArray before = startContents(row.start, row.capacity);
  writeFile("chip.bin", before);
  writeFile("image.bin", image);

  QStringList arguments{"--chip", row.chip, "--programmer", "sim:chip.bin"};
  // Pins go before the command word, so these rows also show that options are taken ahead of the
  // command.
  arguments += row.pins;
  // The table holds IMG, not the file name, so the name image.bin is chosen in one place. Words
  // are compared whole: a longer word containing IMG stays as it is.
  for (const QString& word : row.command) arguments << (word == "IMG" ? "image.bin" : word);
  const Run result = run(arguments);

  EXPECT_EQ(result.exitCode, row.exitCode) << result.err.toStdString();
  EXPECT_TRUE(result.out.contains(row.keyLine)) << result.out.toStdString();
  // The chip file is compared whole, so a stray write outside the intended pages fails the row
  // even when the result line is right.
  const QByteArray expected = row.after == After::image   ? image
                              : row.after == After::blank ? blank(row.capacity)
                                                          : before;
  EXPECT_EQ(readFile("chip.bin"), expected);
  // Only read makes out.bin. It is compared with the contents before the run, which for ReadLarge
  // are not those of image.bin.
  if (row.command.front() == "read") {
    EXPECT_EQ(readFile("out.bin"), before);
  }
}

// Named sets for the table. An empty list adds no words, for chips whose rows set no pin.
const QStringList none;
const QStringList a0{"--a0"};
const QStringList a1{"--a1"};
const QStringList both{"--a0", "--a1"};

// Page counts follow from capacity and page size: 2048 / 8 = 256 for the 24C16, 65536 / 32 = 2048
// for the 24C512. The full writes start from a chip that already equals the image, so their 32 and
// 128 pages show that equal pages are written too. ChecksumSmall adds 256 bytes of 0xFF: 256 * 255
// = 65280, which is 00FF00. Chip names are also matched loosely: ReadLarge uses a small c, and
// VerifyEqualSmall a Cyrillic С that looks like the Latin letter.
INSTANTIATE_TEST_SUITE_P(
    Commands, EndToEnd,
    testing::Values(EndToEndRow{"ReadSmall",
                                "24C02",
                                256,
                                a0,
                                Start::image,
                                {"read", "out.bin"},
                                0,
                                After::unchanged,
                                "read 256 bytes into out.bin"},
                    EndToEndRow{"ReadLarge",
                                "24c512",
                                65536,
                                both,
                                Start::other,
                                {"read", "out.bin"},
                                0,
                                After::unchanged,
                                "read 65536 bytes into out.bin"},
                    EndToEndRow{"SmartWriteSmall",
                                "24C16",
                                2048,
                                none,
                                Start::blank,
                                {"write", "IMG"},
                                0,
                                After::image,
                                "wrote 256 pages, verified 256"},
                    EndToEndRow{"SmartWriteLarge",
                                "24C512",
                                65536,
                                a1,
                                Start::other,
                                {"write", "IMG"},
                                0,
                                After::image,
                                "wrote 2048 pages, verified 2048"},
                    EndToEndRow{"FullWriteSmall",
                                "24C02",
                                256,
                                a1,
                                Start::image,
                                {"write", "--full", "IMG"},
                                0,
                                After::image,
                                "wrote 32 pages, verified 32"},
                    EndToEndRow{"FullWriteLarge",
                                "24C32",
                                4096,
                                a1,
                                Start::image,
                                {"write", "--full", "IMG"},
                                0,
                                After::image,
                                "wrote 128 pages, verified 128"},
                    EndToEndRow{"VerifyEqualSmall",
                                "24С16",
                                2048,
                                none,
                                Start::image,
                                {"verify", "IMG"},
                                0,
                                After::unchanged,
                                "the chip equals image.bin"},
                    EndToEndRow{"VerifyDiffersLarge",
                                "24C32",
                                4096,
                                a0,
                                Start::other,
                                {"verify", "IMG"},
                                1,
                                After::unchanged,
                                "differing bytes: "},
                    EndToEndRow{"EraseSmall",
                                "24C02",
                                256,
                                both,
                                Start::image,
                                {"erase"},
                                0,
                                After::blank,
                                "erased: 32 pages written, the chip is blank"},
                    EndToEndRow{"EraseLarge",
                                "24C32",
                                4096,
                                a1,
                                Start::image,
                                {"erase"},
                                0,
                                After::blank,
                                "erased: 128 pages written, the chip is blank"},
                    EndToEndRow{"BlankSmall",
                                "24C08",
                                1024,
                                none,
                                Start::blank,
                                {"blank"},
                                0,
                                After::unchanged,
                                "the chip is blank"},
                    EndToEndRow{"NotBlankLarge",
                                "24C32",
                                4096,
                                both,
                                Start::image,
                                {"blank"},
                                1,
                                After::unchanged,
                                "not blank: 0x"},
                    EndToEndRow{"ChecksumSmall",
                                "24C02",
                                256,
                                a0,
                                Start::blank,
                                {"checksum"},
                                0,
                                After::unchanged,
                                "checksum 00FF00"},
                    EndToEndRow{"ChecksumEqualLarge",
                                "24C64",
                                8192,
                                a1,
                                Start::image,
                                {"checksum", "IMG"},
                                0,
                                After::unchanged,
                                ": equal"},
                    EndToEndRow{"ChecksumDiffersSmall",
                                "24C16",
                                2048,
                                none,
                                Start::other,
                                {"checksum", "IMG"},
                                1,
                                After::unchanged,
                                ": differ"}),
    [](const testing::TestParamInfo<EndToEndRow>& info) { return info.param.name; });

// A chip read out and written back through standard output and input stays byte for byte.
TEST_F(CliProcess, StandardInputAndOutputCarryRawBytes) {
  // 4096 random bytes are the whole of a 24C32 and can hold zero bytes, line ends and sequences
  // that are no valid text, which is what a text stream would spoil.
  const QByteArray image = randomImage(4096, 3);
  writeFile("chip.bin", image);
  // The name "-" sends the image to standard output, so nothing else may be printed there.
  const Run read = run({"-c", "24C32", "--programmer", "sim:chip.bin", "read", "-"});
  ASSERT_EQ(read.exitCode, 0) << read.err.toStdString();
  // rawOut is compared and not the decoded text in `out`, because decoding could change bytes.
  // Equality also rules out an extra message before or after the image.
  EXPECT_EQ(read.rawOut, image);
}

}  // namespace
