// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "answer_timeouts.h"
#include "chip_transfers.h"
#include "engine_results.h"
#include "progress.h"
#include "report_channel.h"

// A clip or a long wire can bend a byte now and then without the protocol noticing, so a read
// in passes takes a block only when several reads in a row bring the same bytes.
namespace chip {

inline constexpr std::size_t maxPasses = 100;
// Reads beyond those asked for that one block may take to settle before it counts as unstable.
inline constexpr std::size_t spareReads = 8;

struct SettledRead {
  std::vector<std::uint8_t> bytes;    // chip-sized; clearedByte where no block was read
  std::size_t bytesRead = 0;          // the bytes of the blocks taken
  std::size_t rereads = 0;            // reads after the first of each block
  std::vector<std::size_t> changed;   // addresses whose byte changed between two reads
  std::vector<std::size_t> unstable;  // of those, the ones in blocks that never settled
  EngineFailure failure;              // an exchange failed; `changed` is then incomplete
  [[nodiscard]] bool settled() const { return !failure.any() && unstable.empty(); }
};

// Reads each of `blocks` until `passes` reads of it in a row agree, at most passes + spareReads
// times. The blocks after one that does not settle are read all the same, so that `unstable`
// names every such address.
[[nodiscard]] SettledRead readSettled(ReportChannel& channel, const ChipTarget& target,
                                      std::span<const std::size_t> blocks, std::size_t passes,
                                      const AnswerTimeouts& timeouts, Progress& progress);

}  // namespace chip
