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
