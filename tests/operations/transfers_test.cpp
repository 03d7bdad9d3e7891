// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <vector>

#include "chip/chip_transfers.h"
#include "chip/report_protocol.h"
#include "support/programmer_on_bus.h"

// The exchanges as values: a transfer stopped by a fault says which exchange failed, at which
// address and why, and how many answered before it.
namespace {

using namespace std::chrono_literals;

enum class Transfer { read, write };

struct TransferFault {
  const char* name;
  Transfer transfer;
  std::size_t chipIndex;  // in the catalogue
  sim::FaultKind fault;
  // Counted from 0, so it is also the number of exchanges that succeed before the fault.
  std::size_t atExchange;
  chip::Verdict verdict;
};

void PrintTo(const TransferFault& row, std::ostream* out) { *out << row.name; }

// Calls the transfer functions directly on an open channel, without a window, images or
// ChipOperations.
class Transfers : public testing::TestWithParam<TransferFault> {};

TEST_P(Transfers, FirstFailingExchangeComesBackAsAValue) {
  const TransferFault& row = GetParam();
  const chip::ChipType& type = chip::chipCatalogue[row.chipIndex];
  ProgrammerOnBus device;
  device.plug(type, 0, {});
  device.programmer().addFault({row.fault, row.atExchange});
  // The select byte 0xA0 belongs to a chip with its address pins at 0, as plugged above.
  const chip::ChipTarget target{type.family, static_cast<std::size_t>(type.capacity), 0xA0};
  std::vector<std::uint8_t> image(static_cast<std::size_t>(type.capacity), 0x5A);
  std::size_t delivered = 0;
  // Counts the deliveries and ignores their contents; the number is compared with the place of the
  // fault.
  const auto count = [&](std::size_t, std::span<const std::uint8_t>) {
    ++delivered;
    return true;
  };
  auto channel = device.open();

  // Both directions plan every block or page of the chip in order, so the exchange number equals
  // the block or page number. The address check below relies on that.
  const chip::TransferResult result =
      row.transfer == Transfer::read
          ? chip::readBlocks(*channel, target, chip::allIndices(chip::blockCount(target)), 50ms,
                             count)
          : chip::writePages(*channel, target, image, chip::allIndices(chip::pageCount(target)),
                             50ms, count);

  // Has to stop the test when it fails, since the lines below dereference the optional.
  ASSERT_TRUE(result.failure.has_value());
  EXPECT_EQ(result.failure->exchange, row.atExchange);
  EXPECT_EQ(result.failure->verdict, row.verdict);
  // One exchange covers a block of 32 bytes in a read and a page of the family's size in a write.
  // A read failing at exchange 9 must report address 9 * 32 = 288, with 9 answers and 9 deliveries
  // before it and 10 requests in the log.
  const std::size_t unit =
      row.transfer == Transfer::read ? chip::blockBytes : chip::pageBytes(type.family);
  EXPECT_EQ(result.failure->address, row.atExchange * unit);
  EXPECT_EQ(result.answered, row.atExchange);
  EXPECT_EQ(delivered, row.atExchange);
  EXPECT_EQ(device.requests().size(), row.atExchange + 1) << "nothing sent after the failure";
}

// The same wrong markers lead to different verdicts: badReadAnswer for a read, pageNotWritten for
// a write. An unplugged programmer is reported like a silent one, as noAnswer.
INSTANTIATE_TEST_SUITE_P(
    Table, Transfers,
    testing::Values(TransferFault{"ReadNoAnswerLarge", Transfer::read, 8, sim::FaultKind::NoAnswer,
                                  700, chip::Verdict::noAnswer},
                    TransferFault{"ReadBadMarkersSmall", Transfer::read, 3,
                                  sim::FaultKind::WrongMarkers, 9, chip::Verdict::badReadAnswer},
                    TransferFault{"WriteNotConfirmedLarge", Transfer::write, 4,
                                  sim::FaultKind::WrongMarkers, 5, chip::Verdict::pageNotWritten},
                    TransferFault{"WriteUnpluggedSmall", Transfer::write, 0, sim::FaultKind::Unplug,
                                  17, chip::Verdict::noAnswer}),
    [](const testing::TestParamInfo<TransferFault>& info) { return info.param.name; });

// A plan that names a block or page past the chip (or past the image) is wrong as a whole:
// nothing goes to the programmer and the transfer does not report itself complete.
struct OutOfRangeRow {
  const char* name;
  Transfer transfer;
  std::size_t chipIndex;
  // The plan, with valid indices ahead of the bad one, so that a transfer checking only as it goes
  // would send something first.
  std::vector<std::size_t> indices;
  std::size_t imageBytes;  // write only
  // The first index in the plan that does not fit, not the highest one.
  std::size_t expected;
};

void PrintTo(const OutOfRangeRow& row, std::ostream* out) { *out << row.name; }

class OutOfRange : public testing::TestWithParam<OutOfRangeRow> {};

TEST_P(OutOfRange, IsAFailureBeforeAnyExchange) {
  const OutOfRangeRow& row = GetParam();
  const chip::ChipType& type = chip::chipCatalogue[row.chipIndex];
  ProgrammerOnBus device;
  device.plug(type, 0, {});
  bool delivered = false;
  // Assigns and returns true in one expression; a single delivery is enough to fail the test.
  const auto sink = [&](std::size_t, std::span<const std::uint8_t>) { return delivered = true; };
  const chip::ChipTarget chip{type.family, static_cast<std::size_t>(type.capacity), 0xA0};

  // Run on the spot so that result can be const and the channel is closed before the checks.
  const chip::TransferResult result = [&] {
    auto channel = device.open();
    if (row.transfer == Transfer::read)
      return chip::readBlocks(*channel, chip, row.indices, 50ms, sink);
    return chip::writePages(*channel, chip, std::vector<std::uint8_t>(row.imageBytes), row.indices,
                            50ms, sink);
  }();

  EXPECT_EQ(result.outOfRange, std::optional<std::size_t>(row.expected));
  EXPECT_FALSE(result.complete());
  EXPECT_FALSE(delivered);
  // Valid indices ahead of the bad one must not be sent either.
  EXPECT_TRUE(device.requests().empty());
}

// Index 0 is a chip of 256 bytes: blocks 0 to 7, pages 0 to 31. Index 4 has 128 blocks. In the
// last row page 2 exists on the chip, but the 64-byte image holds only pages 0 and 1 of 32 bytes,
// so the image sets the limit.
INSTANTIATE_TEST_SUITE_P(
    Table, OutOfRange,
    testing::Values(OutOfRangeRow{"ReadBlockPastSmallChip", Transfer::read, 0, {0, 7, 8, 9}, 0, 8},
                    OutOfRangeRow{"ReadBlockPastLargeChip", Transfer::read, 4, {127, 128}, 0, 128},
                    OutOfRangeRow{"WritePagePastChip", Transfer::write, 0, {1, 32}, 256, 32},
                    OutOfRangeRow{"WritePagePastImage", Transfer::write, 4, {0, 2}, 64, 2}),
    [](const testing::TestParamInfo<OutOfRangeRow>& info) { return info.param.name; });

TEST(DifferingPages, NamesEveryPageWithAChangedByte) {
  std::vector<std::uint8_t> current(256, 0xFF);
  std::vector<std::uint8_t> wanted = current;
  // The changed bytes sit on both sides of a page border. With pages of 32, addresses 0, 63 and 64
  // fall into pages 0, 1 and 2; with pages of 8 into 0, 7 and 8.
  wanted[0] = 0;
  wanted[63] = 0;
  wanted[64] = 0;
  EXPECT_EQ(chip::differingPages(current, wanted, 32), (std::vector<std::size_t>{0, 1, 2}));
  EXPECT_EQ(chip::differingPages(current, wanted, 8), (std::vector<std::size_t>{0, 7, 8}));
  EXPECT_TRUE(chip::differingPages(current, current, 8).empty());
}

}  // namespace
