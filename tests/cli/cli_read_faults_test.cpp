// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli_process.h"

// A read answer that passes every test of the protocol with a data byte wrong (bad-copies
// flips byte 4 of the block, bad-status zeroes byte 0). One such answer must never turn into
// exit 0 over a chip that differs from the file, nor into a difference that is not there.
namespace {

// The image's byte 0 is 0, so that a zeroed byte 0 reads as equal to it.
QByteArray testImage() {
  QByteArray image = CliProcess::randomImage(256, 21);
  image[0] = 0;
  return image;
}

struct ReadFaultRow {
  const char* name;
  int differingByte;  // the chip holds the image but for this byte, bit 0 flipped; -1: none
  const char* programmer;
  const char* command;
  int exitCode;
  const char* output;  // on standard output
  bool chipHoldsImage;
};

void PrintTo(const ReadFaultRow& row, std::ostream* out) { *out << row.name; }

class ReadFaults : public CliProcess, public testing::WithParamInterface<ReadFaultRow> {};

TEST_P(ReadFaults, ExitCodeTellsTheTruth) {
  const ReadFaultRow& row = GetParam();
  const QByteArray image = testImage();
  QByteArray chip = image;
  if (row.differingByte >= 0)
    chip[row.differingByte] = static_cast<char>(image[row.differingByte] ^ 1);
  writeFile("image.bin", image);
  writeFile("chip.bin", chip);
  const Run result = run({"-c", "24C02", "--programmer", row.programmer, row.command, "image.bin"});
  EXPECT_EQ(result.exitCode, row.exitCode) << result.err.toStdString();
  EXPECT_TRUE(result.out.contains(row.output)) << result.out.toStdString();
  EXPECT_EQ(readFile("chip.bin") == image, row.chipHoldsImage);
}

// A 24C02's smart write reads its 8 blocks (exchanges 0-7), writes the pages that differ,
// then reads back every block again.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadFaults,
    testing::Values(
        // The first read hides the one differing page; the read-back finds it and writes it.
        ReadFaultRow{"FlippedByteHidesADifferingPage", 4, "sim:chip.bin,bad-copies@0", "write", 0,
                     "1 page read as equal", true},
        ReadFaultRow{"ZeroedByteHidesADifferingPage", 0, "sim:chip.bin,bad-status@0", "write", 0,
                     "1 page read as equal", true},
        // Exchange 9 is the first block's read-back after the one page write (exchange 8).
        ReadFaultRow{"WrongReadBackIsReadAgain", 200, "sim:chip.bin,bad-copies@9", "write", 0,
                     "wrote 1 page, verified 1", true},
        ReadFaultRow{"VerifyOfAnEqualChipReadsAgain", -1, "sim:chip.bin,bad-copies@0", "verify", 0,
                     "the chip equals", true},
        // The second read of block 0 (exchange 8) lies the other way; the third decides.
        ReadFaultRow{"VerifyKeepsATrueDifferenceTheRereadHides", 4, "sim:chip.bin,bad-copies@8",
                     "verify", 1, "0x0004: chip", false},
        ReadFaultRow{"DifferenceIsSaidToBeConfirmed", 4, "sim:chip.bin", "verify", 1,
                     "each block read twice to confirm", false}),
    [](const testing::TestParamInfo<ReadFaultRow>& info) { return info.param.name; });

// A file that fills a page only in part: the page goes back to the chip whole, so the bytes
// around the file's are the chip's as read. One wrong answer to that read must not end in
// exit 0 with a byte the file does not cover changed.
struct KeptByteRow {
  const char* name;
  const char* chip;
  qsizetype capacity;
  qsizetype offset;  // the file's first address, and its length
  qsizetype length;
  const char* fault;  // at the exchange that reads a kept byte
  QStringList extra;  // further options
};

void PrintTo(const KeptByteRow& row, std::ostream* out) { *out << row.name; }

class KeptBytes : public CliProcess, public testing::WithParamInterface<KeptByteRow> {};

TEST_P(KeptBytes, StayAsTheChipHeldThem) {
  const KeptByteRow& row = GetParam();
  QByteArray chip = randomImage(row.capacity, 23);
  chip.replace('\0', '\x5A');  // a zeroed byte always reads as a change
  QByteArray file = chip.mid(row.offset, row.length);
  for (char& byte : file) byte = static_cast<char>(~byte);
  QByteArray expected = chip;
  expected.replace(row.offset, row.length, file);
  writeFile("chip.bin", chip);
  writeFile("part.bin", file);
  const Run result = run(QStringList{"-c", row.chip, "--programmer",
                                     QStringLiteral("sim:chip.bin,%1").arg(row.fault), "--offset",
                                     QString::number(row.offset), "write", "part.bin"} +
                         row.extra);
  EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
  const QByteArray left = readFile("chip.bin");
  for (qsizetype address = 0; address < row.capacity; ++address)
    ASSERT_EQ(left[address], expected[address]) << "at " << address;
}

// bad-status zeroes byte 0 of a read answer's block, bad-copies flips byte 4. The smart write
// reads the blocks of the pages the file touches from exchange 0 on, the full write only those
// of the pages it fills in part. A 24C02's page is a quarter of a block, the others' a block.
INSTANTIATE_TEST_SUITE_P(
    Table, KeptBytes,
    testing::Values(
        KeptByteRow{"FileStartsMidPage24C02", "24C02", 256, 1, 7, "bad-status@0", {}},
        KeptByteRow{"FileStartsMidPage24C02Flipped", "24C02", 256, 5, 11, "bad-copies@0", {}},
        KeptByteRow{"FileEndsMidPage24C02", "24C02", 256, 1, 3, "bad-copies@0", {}},
        KeptByteRow{
            "FileEndsMidPageInItsSecondBlock24C02", "24C02", 256, 0x10, 0x14, "bad-copies@1", {}},
        KeptByteRow{
            "FullWriteStartsMidPage24C02", "24C02", 256, 1, 0x20, "bad-status@0", {"--full"}},
        KeptByteRow{"FileStartsMidPage24C32", "24C32", 4096, 0x41, 0x3F, "bad-status@0", {}},
        KeptByteRow{"FileStartsMidPage24C32Flipped", "24C32", 4096, 0x45, 0x3B, "bad-copies@0", {}},
        KeptByteRow{"FileEndsMidPage24C32", "24C32", 4096, 0x40, 0x24, "bad-copies@1", {}},
        KeptByteRow{"WrittenPagesOnlyVerified24C32",
                    "24C32",
                    4096,
                    0x40,
                    0x24,
                    "bad-copies@1",
                    {"--verify", "written"}},
        KeptByteRow{"FileStartsMidPage24C512", "24C512", 65536, 0x101, 0xFF, "bad-status@0", {}},
        KeptByteRow{
            "FileStartsMidPageHighUp24C512", "24C512", 65536, 0xF005, 0x1B, "bad-copies@0", {}},
        KeptByteRow{"FileEndsMidPage24C512", "24C512", 65536, 0x100, 0xA4, "bad-copies@5", {}},
        KeptByteRow{
            "FileEndsMidTheLastPage24C512", "24C512", 65536, 0xFFC0, 0x24, "bad-copies@1", {}},
        KeptByteRow{"FullWriteEndsMidPage24C512",
                    "24C512",
                    65536,
                    0x100,
                    0xA4,
                    "bad-copies@0",
                    {"--full"}}),
    [](const testing::TestParamInfo<KeptByteRow>& info) { return info.param.name; });

// Every exchange of a write of a part of a page, one run each with that exchange's answer
// spoilt: the bytes around the file's never change unseen.
TEST_F(CliProcess, AnyOneWrongReadAnswerKeepsTheBytesAroundAPartOfAPage) {
  QByteArray chip = randomImage(256, 24);
  chip.replace('\0', '\x5A');
  // Bytes 1-3 of page 4: it keeps byte 0 and byte 4 of block 1, which the faults spoil.
  QByteArray file = chip.mid(0x21, 3);
  for (char& byte : file) byte = static_cast<char>(~byte);
  writeFile("part.bin", file);
  QByteArray expected = chip;
  expected.replace(0x21, file.size(), file);
  for (const char* fault : {"bad-copies", "bad-status"}) {
    for (int exchange = 0; exchange < 12; ++exchange) {
      writeFile("chip.bin", chip);
      const QString programmer = QStringLiteral("sim:chip.bin,%1@%2").arg(fault).arg(exchange);
      const Run result =
          run({"-c", "24C02", "--programmer", programmer, "--offset", "0x21", "write", "part.bin"});
      if (result.err.contains("page write")) {
        EXPECT_EQ(result.exitCode, 5) << programmer.toStdString();
        continue;
      }
      EXPECT_EQ(result.exitCode, 0) << programmer.toStdString() << result.err.toStdString();
      EXPECT_EQ(readFile("chip.bin"), expected) << programmer.toStdString();
    }
  }
}

// Every exchange of a write, one run each with that exchange's answer spoilt: a spoilt read
// answer still ends in exit 0 with the chip holding the file; a spoilt page write answer is
// seen for what it is.
TEST_F(CliProcess, AnyOneWrongReadAnswerLeavesAWriteTruthful) {
  const QByteArray image = testImage();
  writeFile("image.bin", image);
  for (const char* fault : {"bad-copies", "bad-status"}) {
    for (int exchange = 0; exchange < 20; ++exchange) {
      QByteArray chip = image;
      chip[0] = 0x33;  // page 0 differs, and both faults can hide it
      chip[4] = static_cast<char>(image[4] ^ 1);
      chip[200] = static_cast<char>(~image[200]);
      writeFile("chip.bin", chip);
      const QString programmer = QStringLiteral("sim:chip.bin,%1@%2").arg(fault).arg(exchange);
      const Run result = run({"-c", "24C02", "--programmer", programmer, "write", "image.bin"});
      if (result.err.contains("page write")) {
        EXPECT_EQ(result.exitCode, 5) << programmer.toStdString();
        continue;
      }
      EXPECT_EQ(result.exitCode, 0) << programmer.toStdString() << result.err.toStdString();
      EXPECT_EQ(readFile("chip.bin"), image) << programmer.toStdString();
    }
  }
}

// Many wrong answers at random: a write either proves the chip holds the file or fails; it
// never claims success over a differing chip.
TEST_F(CliProcess, GarbledReadsNeverYieldAFalseSuccess) {
  const QByteArray image = randomImage(4096, 22);
  writeFile("image.bin", image);
  for (int seed = 1; seed <= 12; ++seed) {
    writeFile("chip.bin", randomImage(4096, 100 + seed));
    const QString programmer = QStringLiteral("sim:chip.bin,garble=%1:16").arg(seed);
    const Run result = run({"-c", "24C32", "--programmer", programmer, "write", "image.bin"});
    if (result.exitCode == 0)
      EXPECT_EQ(readFile("chip.bin"), image) << programmer.toStdString();
    else
      EXPECT_EQ(result.exitCode, 5) << programmer.toStdString() << result.err.toStdString();
  }
}

}  // namespace
