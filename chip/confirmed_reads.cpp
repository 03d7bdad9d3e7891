// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "confirmed_reads.h"

#include "block_cover.h"
#include "block_reads.h"
#include "images.h"
#include "report_protocol.h"

namespace chip {

namespace {

// Reads chip blocks into an image and spends extra reads only on blocks that look different from
// the expected bytes. verifyWholeChip marks the whole capacity as judged and calls
// compareWithChip, which picks the blocks, has readConfirmedInto fill and confirm them, and then
// lists the differing bytes. A failure on the way comes back in ConfirmedReads and ends the work
// early.
bool blockDiffers(std::size_t block, std::span<const std::uint8_t> image,
                  std::span<const std::uint8_t> expected, const ByteMask& judged) {
  // Block 2 covers addresses 64 to 95 with 32-byte blocks. The second bound stops at the end of an
  // image that ends inside a block.
  for (std::size_t address = block * blockBytes;
       address < (block + 1) * blockBytes && address < image.size(); ++address)
    if (judged[address] && image[address] != expected[address]) return true;
  return false;
}

}  // namespace

ConfirmedReads readConfirmedInto(ReportChannel& channel, const ChipTarget& target,
                                 std::span<const std::size_t> blocks,
                                 std::span<const std::uint8_t> expected, const ByteMask& judged,
                                 std::span<std::uint8_t> image, const AnswerTimeouts& timeouts,
                                 Phase phase, Progress& progress) {
  ConfirmedReads result;
  const BlockReads first =
      readBlocksInto(channel, target, blocks, image, timeouts.page, phase, progress);
  result.bytesRead = first.bytesRead;
  result.failure = first.failure;
  // After a failed or stopped pass some blocks may hold no chip data, so comparing them would mean
  // nothing.
  if (result.failure.any()) return result;
  for (const std::size_t block : blocks) {
    if (!blockDiffers(block, image, expected, judged)) continue;
    result.failure = confirmBlock(channel, target, block, image, timeouts.page, result.rereads);
    if (result.failure.any()) return result;
  }
  return result;
}

ChipComparison compareWithChip(ReportChannel& channel, const ChipTarget& target,
                               std::span<const std::uint8_t> expected, const ByteMask& judged,
                               const AnswerTimeouts& timeouts, Phase phase, Progress& progress) {
  ChipComparison result;
  // Sized before the read, because it is passed on as a span, which cannot grow it.
  result.bytes.assign(target.capacity, clearedByte);
  result.reads = readConfirmedInto(channel, target, blocksCovering(judged), expected, judged,
                                   result.bytes, timeouts, phase, progress);
  // The difference list stays empty here, so callers must check the failure before taking an empty
  // list as a match.
  if (result.reads.failure.any()) return result;
  for (std::size_t address = 0; address < result.bytes.size(); ++address)
    if (judged[address] && result.bytes[address] != expected[address])
      result.differences.push_back({address, result.bytes[address], expected[address]});
  return result;
}

ChipComparison verifyWholeChip(ReportChannel& channel, const ChipTarget& target,
                               std::span<const std::uint8_t> expected,
                               const AnswerTimeouts& timeouts, Progress& progress) {
  return compareWithChip(channel, target, expected, rangeMask(target.capacity, 0, target.capacity),
                         timeouts, Phase::verify, progress);
}

}  // namespace chip
