// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "answer_timeouts.h"
#include "chip_transfers.h"
#include "engine_results.h"
#include "progress.h"
#include "report_channel.h"

// Reads of several blocks in one call, the steps the confirmed and settled reads and the write
// plan are made of.
namespace chip {

struct BlockReads {
  std::size_t bytesRead = 0;
  EngineFailure failure;
};

// Reads `blocks` into `image` (chip-sized) at their addresses, telling `progress` under
// `phase`. Stops at the first failing exchange or when the progress asks to stop.
[[nodiscard]] BlockReads readBlocksInto(ReportChannel& channel, const ChipTarget& target,
                                        std::span<const std::size_t> blocks,
                                        std::span<std::uint8_t> image,
                                        std::chrono::milliseconds answerTimeout, Phase phase,
                                        Progress& progress);

// A chip-sized image, clearedByte where no block was read.
struct ImageRead {
  std::vector<std::uint8_t> bytes;
  std::size_t bytesRead = 0;
  EngineFailure failure;
};

// Reads `blocks` once each, in one call.
[[nodiscard]] ImageRead readImage(ReportChannel& channel, const ChipTarget& target,
                                  std::span<const std::size_t> blocks,
                                  const AnswerTimeouts& timeouts, Phase phase, Progress& progress);

// One read of one block into `bytes`; the failure when its exchange failed.
[[nodiscard]] EngineFailure readBlockOnce(ReportChannel& channel, const ChipTarget& target,
                                          std::size_t block, std::vector<std::uint8_t>& bytes,
                                          std::chrono::milliseconds answerTimeout);

// Reads the block again, `image` holding a first read of it, until two reads agree (a third
// read decides when the first two differ); the agreed content stands in `image`. `rereads`
// counts the reads spent. A failure when an exchange failed or no two reads agreed.
[[nodiscard]] EngineFailure confirmBlock(ReportChannel& channel, const ChipTarget& target,
                                         std::size_t block, std::span<std::uint8_t> image,
                                         std::chrono::milliseconds answerTimeout,
                                         std::size_t& rereads);

}  // namespace chip
