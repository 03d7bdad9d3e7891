// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli_process.h"

// The smart write sends only the pages that differ, and its read-back catches a page that the
// programmer confirmed but the chip did not keep.
namespace {

class SmartWrite : public CliProcess {
 public:
  const QByteArray image = randomImage(4096, 7);

  Run write(const QString& programmer, const QStringList& extra = {}) {
    return run(QStringList{"-c", "24C32", "--a1", "--programmer", programmer, "--trace", "write",
                           "image.bin"} +
               extra);
  }
};

TEST_F(SmartWrite, OneChangedByteWritesExactlyOnePage) {
  QByteArray chip = image;
  chip[1000] = static_cast<char>(~chip[1000]);
  writeFile("chip.bin", chip);
  writeFile("image.bin", image);
  const Run result = write("sim:chip.bin");
  EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
  EXPECT_EQ(requestsWithCode(result.err, "DF"), 1);
  EXPECT_TRUE(result.err.contains("> 00 DF A4 03 E0 ")) << "the page at 992 (0x3E0)";
  EXPECT_TRUE(result.out.contains("wrote 1 page, verified 1"));
  EXPECT_EQ(readFile("chip.bin"), image);
}

TEST_F(SmartWrite, EqualChipWritesNothing) {
  writeFile("chip.bin", image);
  writeFile("image.bin", image);
  const Run result = write("sim:chip.bin");
  EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
  EXPECT_EQ(requestsWithCode(result.err, "DF"), 0);
  EXPECT_TRUE(result.out.contains("nothing to write"));
}

// The first page write is exchange 128, after the 24C32's 128 block reads.
TEST_F(SmartWrite, VerifyCatchesAPageTheChipDidNotKeep) {
  writeFile("chip.bin", blank(4096));
  writeFile("image.bin", image);
  const Run result = write("sim:chip.bin,lose-write@128");
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_TRUE(result.err.contains("verify failed")) << result.err.toStdString();
  EXPECT_TRUE(result.out.contains("0x0000: chip")) << result.out.toStdString();
  const QByteArray chip = readFile("chip.bin");
  EXPECT_NE(chip[0], image[0]);
  EXPECT_EQ(chip.mid(1), image.mid(1));
}

TEST_F(SmartWrite, WithoutVerifyTheLostPageGoesUnnoticed) {
  writeFile("chip.bin", blank(4096));
  writeFile("image.bin", image);
  const Run result = write("sim:chip.bin,lose-write@128", {"--no-verify"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(requestsWithCode(result.err, "D0"), 128) << "no read-back";
}

// A file shorter than the chip writes only its own bytes; the rest stays as it was.
TEST_F(SmartWrite, ShortFileLeavesTheRestOfTheChip) {
  const QByteArray chip = randomImage(4096, 8);
  writeFile("chip.bin", chip);
  writeFile("image.bin", image.first(100));
  const Run result = write("sim:chip.bin", {"--full"});
  EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
  EXPECT_EQ(requestsWithCode(result.err, "DF"), 4) << "pages 0-3 hold the file's 100 bytes";
  EXPECT_EQ(readFile("chip.bin"), image.first(100) + chip.mid(100));
}

// A chip whose WP pin is high confirms every page and keeps none: said so, with the cause.
TEST_F(SmartWrite, ChipThatRefusesEveryWriteIsNamedAsSuch) {
  writeFile("chip.bin", blank(4096));
  writeFile("image.bin", image);
  const Run result = write("sim:chip.bin,write-protect");
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_TRUE(result.err.contains("the chip refused the writes")) << result.err.toStdString();
  EXPECT_TRUE(result.err.contains("write-protect pin"));
  EXPECT_EQ(readFile("chip.bin"), blank(4096));
}

// One lost page is not a refusal: the other pages changed.
TEST_F(SmartWrite, OneLostPageIsNoRefusal) {
  writeFile("chip.bin", blank(4096));
  writeFile("image.bin", image);
  const Run result = write("sim:chip.bin,write-protect@130");
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_TRUE(result.err.contains("verify failed")) << result.err.toStdString();
}

TEST_F(SmartWrite, ShortFileTellsWhatStaysUnlessQuiet) {
  writeFile("chip.bin", blank(4096));
  writeFile("image.bin", image.first(1000));
  const Run told = write("sim:chip.bin");
  EXPECT_EQ(told.exitCode, 0);
  EXPECT_TRUE(told.err.contains("the file leaves 3096 bytes of the chip as they are"))
      << told.err.toStdString();
  const Run quiet = write("sim:chip.bin", {"-q"});
  EXPECT_FALSE(quiet.err.contains("leaves")) << quiet.err.toStdString();
}

}  // namespace
