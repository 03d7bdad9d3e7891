// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "confirmed_reads.h"

#include <QCoreApplication>
#include <algorithm>

#include "chip/hex_text.h"
#include "chip/report_protocol.h"

namespace cli {

namespace {

using Block = std::vector<std::uint8_t>;

// Reads blocks of the chip and settles doubtful ones by majority: a first read is held against a
// second, and a third decides when those differ. readConfirmed reads all the blocks once and
// settles those that differ from the expected bytes, whereas confirmBlocks settles each block it
// is given. Both go through settleBlock, which takes the first read from the image, gets further
// ones through readBlockOnce and leaves the agreed content in the image. A false return ends the
// work at once, with the cause in the shared result.
bool blockDiffers(std::size_t block, std::span<const std::uint8_t> image,
                  std::span<const std::uint8_t> expected, const std::vector<bool>& judged) {
  for (std::size_t address = block * chip::blockBytes;
       address < (block + 1) * chip::blockBytes && address < image.size(); ++address)
    if (judged[address] && image[address] != expected[address]) return true;
  return false;
}

// The block's content as two reads agree on it, the first read given.
bool settleBlock(TracedChannel& channel, const JobOrder& order, std::size_t block,
                 std::vector<std::uint8_t>& image, JobResult& result) {
  // The image must already hold the first read and reach to the end of this block, because a full
  // block is copied from here and may be written back.
  const auto place = image.begin() + static_cast<std::ptrdiff_t>(block * chip::blockBytes);
  const Block first(place, place + chip::blockBytes);
  Block second;
  if (!readBlockOnce(channel, order, block, second, result)) return false;
  // Counts extra reads, not blocks: a block that needs a third read adds 2.
  ++result.blocksReread;
  if (second == first) return true;
  Block third;
  if (!readBlockOnce(channel, order, block, third, result)) return false;
  ++result.blocksReread;
  // With reads A, B, B or A, B, A the third one stands; with A, B, C nothing can be relied on and
  // the job ends with a device error naming the block's start address.
  if (third != first && third != second) {
    result.code = ExitCode::deviceError;
    result.error = QCoreApplication::translate("pelnovo-cli", "three reads of 0x%1 disagree")
                       .arg(QString::fromStdString(
                           chip::hexText(static_cast<std::uint32_t>(block * chip::blockBytes), 4)));
    return false;
  }
  // Needed when the third read matches the second, as the image still holds the first; when it
  // matches the first, the copy changes nothing.
  std::ranges::copy(third, place);
  return true;
}

}  // namespace

bool readBlockOnce(TracedChannel& channel, const JobOrder& order, std::size_t block, Block& bytes,
                   JobResult& result) {
  const auto transfer =
      chip::readBlocks(channel, targetOf(order), std::vector<std::size_t>{block},
                       order.timeouts.page, [&](std::size_t, std::span<const std::uint8_t> answer) {
                         // The answer is a view that belongs to the transfer, so its bytes are
                         // copied out for use after the call.
                         bytes.assign(answer.begin(), answer.end());
                         return true;
                       });
  if (transfer.failure)
    failTransfer(*transfer.failure, channel, QCoreApplication::translate("pelnovo-cli", "read"),
                 result);
  return transfer.complete();
}

bool confirmBlocks(TracedChannel& channel, const JobOrder& order,
                   const std::vector<std::size_t>& blocks, std::vector<std::uint8_t>& image,
                   JobResult& result) {
  // Stops at the first block that fails, so its error stays in the result and no later block is
  // read.
  return std::ranges::all_of(
      blocks, [&](std::size_t block) { return settleBlock(channel, order, block, image, result); });
}

bool readConfirmed(const QString& phase, TracedChannel& channel, const JobOrder& order,
                   const std::vector<std::size_t>& blocks, std::span<const std::uint8_t> expected,
                   const std::vector<bool>& judged, std::vector<std::uint8_t>& image,
                   ProgressSink& progress, JobResult& result) {
  // The single pass over all blocks comes first; extra reads are then spent just on blocks with a
  // judged difference.
  if (!readInto(phase, channel, targetOf(order), blocks, image, order, progress, result))
    return false;
  for (const std::size_t block : blocks)
    if (blockDiffers(block, image, expected, judged) &&
        !settleBlock(channel, order, block, image, result))
      return false;
  return true;
}

}  // namespace cli
