// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settled_reads.h"

#include <algorithm>
#include <set>

#include "block_reads.h"
#include "images.h"
#include "report_protocol.h"

namespace chip {

namespace {

using Block = std::vector<std::uint8_t>;

// Reads blocks repeatedly until enough consecutive reads match, and gathers the bytes into a
// chip-sized image. readSettled takes the blocks in the order given and hands each to settle,
// which fills a fresh Settling and adds to the shared set of changed addresses and the reread
// count. A block that does not settle still contributes its last bytes, and its changed addresses
// are listed as unstable. A failed exchange or a stop request ends the loop.
struct Settling {
  Block bytes;
  bool settled = false;
};

// Reads the block until enough reads in a row agree, or the reads allowed are spent.
EngineFailure settle(ReportChannel& channel, const ChipTarget& target, std::size_t block,
                     std::size_t passes, std::chrono::milliseconds answerTimeout,
                     std::set<std::size_t>& changed, Settling& settling, std::size_t& rereads) {
  if (EngineFailure failed = readBlockOnce(channel, target, block, settling.bytes, answerTimeout);
      failed.any())
    return failed;
  std::size_t inARow = 1;
  // With passes 3, reads A, B, B, B settle after four: the run goes 1, 1, 2, 3. At most 11 reads
  // are made, and passes 1 makes no second read.
  for (std::size_t reads = 1; inARow < passes && reads < passes + spareReads; ++reads) {
    Block next;
    if (EngineFailure failed = readBlockOnce(channel, target, block, next, answerTimeout);
        failed.any())
      return failed;
    ++rereads;
    if (next == settling.bytes) {
      ++inARow;
      continue;
    }
    for (std::size_t i = 0; i < next.size(); ++i)
      if (next[i] != settling.bytes[i]) changed.insert(block * blockBytes + i);
    // The newest read becomes the reference, so A, B, A ends as a run of one, not two.
    settling.bytes = std::move(next);
    inARow = 1;
  }
  settling.settled = inARow >= passes;
  return {};
}

}  // namespace

SettledRead readSettled(ReportChannel& channel, const ChipTarget& target,
                        std::span<const std::size_t> blocks, std::size_t passes,
                        const AnswerTimeouts& timeouts, Progress& progress) {
  SettledRead result;
  result.bytes.assign(target.capacity, clearedByte);
  progress.begin(Phase::read, blocks.size() * blockBytes);
  std::set<std::size_t> changed;
  for (const std::size_t block : blocks) {
    Settling settling;
    result.failure =
        settle(channel, target, block, passes, timeouts.page, changed, settling, result.rereads);
    if (result.failure.any()) break;
    std::ranges::copy(settling.bytes,
                      result.bytes.begin() + static_cast<std::ptrdiff_t>(block * blockBytes));
    result.bytesRead += settling.bytes.size();
    progress.advance(settling.bytes.size());
    if (!settling.settled)
      for (std::size_t address = block * blockBytes; address < (block + 1) * blockBytes; ++address)
        if (changed.contains(address)) result.unstable.push_back(address);
    // Checked only after the block is recorded, so a stop keeps the block just read.
    if (progress.stopRequested()) {
      result.failure.stopped = true;
      break;
    }
  }
  // The set yields each address once, in ascending order.
  result.changed.assign(changed.begin(), changed.end());
  return result;
}

}  // namespace chip
