// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "block_reads.h"

#include <algorithm>

#include "images.h"
#include "report_protocol.h"

namespace chip {

// Runs block reads through readBlocks, whose callbacks put each answer into an image or a
// single-block buffer. readImage builds on readBlocksInto; confirmBlock builds on readBlockOnce
// and lets up to three reads vote, the first being what the image already holds. Progress is begun
// here but not ended, which stays with the caller.
BlockReads readBlocksInto(ReportChannel& channel, const ChipTarget& target,
                          std::span<const std::size_t> blocks, std::span<std::uint8_t> image,
                          std::chrono::milliseconds answerTimeout, Phase phase,
                          Progress& progress) {
  BlockReads result;
  progress.begin(phase, blocks.size() * blockBytes);
  const TransferResult transfer =
      readBlocks(channel, target, blocks, answerTimeout,
                 [&](std::size_t address, std::span<const std::uint8_t> block) {
                   // The image must reach to the end of the highest block asked for, as the copy
                   // does not check its size.
                   std::ranges::copy(block, image.begin() + static_cast<std::ptrdiff_t>(address));
                   result.bytesRead += block.size();
                   progress.advance(block.size());
                   // Asked after the copy and the count, so the block that came before a stop is
                   // kept and included in bytesRead.
                   return !progress.stopRequested();
                 });
  result.failure = failureOf(transfer, false);
  return result;
}

ImageRead readImage(ReportChannel& channel, const ChipTarget& target,
                    std::span<const std::size_t> blocks, const AnswerTimeouts& timeouts,
                    Phase phase, Progress& progress) {
  ImageRead result;
  // Filled before the read, so blocks not reached because of a failure or a stop hold clearedByte
  // too.
  result.bytes.assign(target.capacity, clearedByte);
  const BlockReads reads =
      readBlocksInto(channel, target, blocks, result.bytes, timeouts.page, phase, progress);
  result.bytesRead = reads.bytesRead;
  result.failure = reads.failure;
  return result;
}

EngineFailure readBlockOnce(ReportChannel& channel, const ChipTarget& target, std::size_t block,
                            std::vector<std::uint8_t>& bytes,
                            std::chrono::milliseconds answerTimeout) {
  const std::size_t blocks[] = {block};
  const TransferResult transfer =
      readBlocks(channel, target, blocks, answerTimeout,
                 [&](std::size_t, std::span<const std::uint8_t> answer) {
                   // Runs only for an accepted answer; after a failed exchange the caller's bytes
                   // are unchanged.
                   bytes.assign(answer.begin(), answer.end());
                   return true;
                 });
  return failureOf(transfer, false);
}

EngineFailure confirmBlock(ReportChannel& channel, const ChipTarget& target, std::size_t block,
                           std::span<std::uint8_t> image, std::chrono::milliseconds answerTimeout,
                           std::size_t& rereads) {
  const auto place = image.begin() + static_cast<std::ptrdiff_t>(block * blockBytes);
  const std::vector<std::uint8_t> first(place, place + blockBytes);
  std::vector<std::uint8_t> second;
  if (EngineFailure failed = readBlockOnce(channel, target, block, second, answerTimeout);
      failed.any())
    return failed;
  // Counted once the exchange has succeeded, so a failed reread is not included.
  ++rereads;
  if (second == first) return {};
  std::vector<std::uint8_t> third;
  if (EngineFailure failed = readBlockOnce(channel, target, block, third, answerTimeout);
      failed.any())
    return failed;
  ++rereads;
  // With reads A, B, A or A, B, B the third settles it; A, B, C is a failure and leaves the first
  // read in the image.
  if (third != first && third != second) {
    EngineFailure failed;
    // Reported as a byte address, not a block number: block 3 gives 96.
    failed.disagreeingBlock = block * blockBytes;
    return failed;
  }
  // The third read equals one of the other two here, so it is the agreed content whichever it
  // matched.
  std::ranges::copy(third, place);
  return {};
}

}  // namespace chip
