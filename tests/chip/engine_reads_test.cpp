// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <functional>
#include <string>

#include "chip/block_cover.h"
#include "chip/confirmed_reads.h"
#include "chip/settled_reads.h"
#include "chip/verified_write.h"
#include "engine_fixture.h"

namespace {

// Rows without faults need a real callable, because calling an empty std::function throws.
void none(Engine&) {}

// A 24С02 (8 blocks) against an image that equals it but where `expected` says otherwise.
struct ConfirmedRow {
  const char* name;
  std::vector<std::size_t> changedInImage;  // addresses where the image differs from the chip
  std::function<void(Engine&)> faults;
  // Differences count bytes, while rereads count block reads beyond the first pass.
  std::size_t differences;
  std::size_t rereads;
  Ended ended;
  friend void PrintTo(const ConfirmedRow& row, std::ostream* out) { *out << row.name; }
};

// Each row gets a fresh fixture, so faults added for one row do not reach the next.
class ConfirmedRead : public Engine, public testing::WithParamInterface<ConfirmedRow> {};

TEST_P(ConfirmedRead, TellsADifferenceOnlyWhenTwoReadsAgree) {
  const ConfirmedRow& row = GetParam();
  const std::vector<std::uint8_t> chip = pattern(256);
  plug(256, chip);
  std::vector<std::uint8_t> image = chip;
  // Flipping all eight bits guarantees that the byte differs from the chip's, whatever the pattern
  // holds there.
  for (const std::size_t address : row.changedInImage) image[address] ^= 0xFF;
  // Added before the first read, so that the exchange numbers in the rows line up with the blocks:
  // 0 to 7 are the first pass.
  row.faults(*this);

  const chip::ChipComparison compared =
      chip::verifyWholeChip(*channel, target, image, timeouts, progress);

  EXPECT_EQ(compared.differences.size(), row.differences);
  EXPECT_EQ(compared.reads.rereads, row.rereads);
  EXPECT_EQ(endOf(compared.reads.failure), row.ended);
  // After a failed or disputed read the bytes are not settled, so they are compared with the chip
  // only on success.
  if (row.ended == Ended::done) {
    EXPECT_EQ(compared.bytes, chip);
  }
  // The chip's byte comes before the image's: at 0x21 the chip holds 0xEA and the image 0x15.
  for (const chip::ByteDifference& difference : compared.differences)
    EXPECT_EQ(difference, (chip::ByteDifference{difference.address, chip[difference.address],
                                                image[difference.address]}));
}

// A block that matches the image is read once; one that differs is read again until two reads
// agree. Addresses 0x21 and 0x3F share block 1 and cost one reread, while 0x00 and 0xFF lie in
// blocks 0 and 7 and cost two. In NoAnswer, exchange 5 is the first read of block 5, and the call
// ends there without rereads.
INSTANTIATE_TEST_SUITE_P(
    Rows, ConfirmedRead,
    testing::Values(ConfirmedRow{"ChipHoldsTheImage", {}, none, 0, 0, Ended::done},
                    ConfirmedRow{"TwoBytesDifferInOneBlock", {0x21, 0x3F}, none, 2, 1, Ended::done},
                    ConfirmedRow{"BytesDifferInTwoBlocks", {0x00, 0xFF}, none, 2, 2, Ended::done},
                    // The garbled first read is outvoted by the two after it.
                    ConfirmedRow{
                        "FlakyRead", {}, [](Engine& e) { e.garbleRead(2); }, 0, 2, Ended::done},
                    // Three reads of block 2, each garbled its own way.
                    ConfirmedRow{"ThreeReadsDisagree",
                                 {},
                                 [](Engine& e) {
                                   // Exchange 2 is block 2's first read. The first pass ends with
                                   // exchange 7, so 8 and 9 are its two rereads. No two agree, so
                                   // the block is reported as disputed and no difference is
                                   // claimed.
                                   e.garbleRead(2);
                                   e.garbleRead(8);
                                   e.garbleRead(9);
                                 },
                                 0,
                                 2,
                                 Ended::readsDisagree},
                    ConfirmedRow{"NoAnswer",
                                 {},
                                 [](Engine& e) { e.fault(sim::FaultKind::NoAnswer, 5); },
                                 0,
                                 0,
                                 Ended::readFailed}),
    [](const auto& info) { return std::string(info.param.name); });

struct SettledRow {
  const char* name;
  // How many reads in a row must agree before a block is taken.
  std::size_t passes;
  std::function<void(Engine&)> faults;
  // Every read of a block after its first counts, even when nothing is wrong.
  std::size_t rereads;
  bool changed;
  bool unstable;
  friend void PrintTo(const SettledRow& row, std::ostream* out) { *out << row.name; }
};

class SettledRead : public Engine, public testing::WithParamInterface<SettledRow> {};

TEST_P(SettledRead, TakesABlockOnlyWhenReadsInARowAgree) {
  const SettledRow& row = GetParam();
  const std::vector<std::uint8_t> chip = pattern(256);
  plug(256, chip);
  row.faults(*this);

  const chip::SettledRead read = chip::readSettled(
      *channel, target, chip::allIndices(chip::blockCount(target)), row.passes, timeouts, progress);

  EXPECT_EQ(read.rereads, row.rereads);
  EXPECT_EQ(!read.changed.empty(), row.changed);
  EXPECT_EQ(!read.unstable.empty(), row.unstable);
  // A block that never settles is reported in unstable and is not a failure of the exchange.
  EXPECT_FALSE(read.failure.any());
  if (!row.unstable) {
    EXPECT_EQ(read.bytes, chip);
  }
}

// Here a block's reads follow one another directly, so exchange 1 is block 0's second. Steady
// makes 8 × 2 = 16 rereads. With one flaky read, block 0 goes good, bad, good, good, good: four
// rereads instead of two, 18 in total. A block that never settles stops after passes + spareReads
// reads, the first of which is no reread.
INSTANTIATE_TEST_SUITE_P(
    Rows, SettledRead,
    testing::Values(
        SettledRow{"Steady", 3, none, 16, false, false},
        // Block 0's second read is garbled: two reads more than a steady block settle it.
        SettledRow{"OneFlakyRead", 3, [](Engine& e) { e.garbleRead(1); }, 18, true, false},
        SettledRow{"NeverSettles", 2, [](Engine& e) { e.garbleRead(std::nullopt); },
                   8 * (2 + chip::spareReads - 1), true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Which blocks cover which bytes.
TEST(BlockCover, FindsEveryBlockHoldingAMarkedByteOnce) {
  // The end of a range is exclusive: 0x1F to 0x41 touches bytes in blocks 0, 1 and 2, while 0x20
  // to 0x40 stays within block 1.
  EXPECT_EQ(chip::blocksCovering(chip::rangeMask(256, 0x1F, 0x41)),
            (std::vector<std::size_t>{0, 1, 2}));
  EXPECT_EQ(chip::blocksCovering(chip::rangeMask(256, 0x20, 0x40)), (std::vector<std::size_t>{1}));
  EXPECT_TRUE(chip::blocksCovering(chip::rangeMask(256, 0x40, 0x40)).empty());
  const std::size_t smallPages[] = {1, 3, 9};  // 8-byte pages: blocks 0, 0, 2
  EXPECT_EQ(chip::blocksCovering(smallPages, 8, 256), (std::vector<std::size_t>{0, 2}));
  // With 32-byte pages, page and block numbers coincide.
  const std::size_t largePages[] = {1, 127};
  EXPECT_EQ(chip::blocksCovering(largePages, 32, 4096), (std::vector<std::size_t>{1, 127}));
}

// The window writes pages itself and asks for the proof of just those.
TEST_F(Engine, WriteAndProveTellsTheWriteProtectPinWhenNoWrittenPageTook) {
  const std::vector<std::uint8_t> before = pattern(256);
  plug(256, before);
  writeProtect();
  std::vector<std::uint8_t> image = before;
  // With 8-byte pages, 0x40 falls in page 8 and 0x88 in page 17. The pattern holds no zero at
  // either address, so both writes would change the chip.
  image[0x40] = 0x00;
  image[0x88] = 0x00;
  const std::size_t pages[] = {8, 17};

  // The first list names the pages whose old bytes are known, the second those to write.
  const chip::ProvenPages proven =
      chip::writeAndProve(*channel, target, image, before, pages, pages, timeouts, progress);

  // Pages count as written once sent, even though the protected chip kept its old bytes; only the
  // proof shows that.
  EXPECT_EQ(proven.sent.pagesWritten, 2u);
  ASSERT_TRUE(proven.proof);
  EXPECT_EQ(proven.proof->differing, (std::vector<std::size_t>{8, 17}));
  EXPECT_TRUE(proven.proof->noWriteTook);
  EXPECT_EQ(contents(), before);
}

// Without known old bytes, a differing page still shows up, but it cannot be told from one that
// took a wrong value, so noWriteTook stays false.
TEST_F(Engine, WriteAndProveClaimsNoRefusalWhereTheOldBytesAreUnknown) {
  const std::vector<std::uint8_t> before = pattern(256);
  plug(256, before);
  writeProtect();
  std::vector<std::uint8_t> image = before;
  image[0x40] = 0x00;
  const std::size_t pages[] = {8};

  const chip::ProvenPages proven =
      chip::writeAndProve(*channel, target, image, before, {}, pages, timeouts, progress);

  ASSERT_TRUE(proven.proof);
  EXPECT_EQ(proven.proof->differing, (std::vector<std::size_t>{8}));
  EXPECT_FALSE(proven.proof->noWriteTook);
}

TEST_F(Engine, WriteAndProveFindsTheWrittenPagesGood) {
  plug(256, pattern(256));
  // Seed 9 changes every byte of the chip, so a skipped page among the 32 would show in the final
  // comparison.
  const std::vector<std::uint8_t> image = pattern(256, 9);
  const std::vector<std::size_t> pages = chip::allIndices(32);

  const chip::ProvenPages proven =
      chip::writeAndProve(*channel, target, image, {}, {}, pages, timeouts, progress);

  ASSERT_TRUE(proven.proof);
  EXPECT_TRUE(proven.proof->differing.empty());
  EXPECT_EQ(proven.proof->pagesVerified, 32u);
  EXPECT_EQ(contents(), image);
}

}  // namespace
