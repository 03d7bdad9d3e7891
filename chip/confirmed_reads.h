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

// One wrong read answer can pass every test of the protocol: the markers and the request's
// address are right while a data byte is not. So a block that reads differently from what we
// expect is read again, and only content that two reads agree on is trusted.
namespace chip {

struct ConfirmedReads {
  std::size_t bytesRead = 0;  // by the first read of each block
  std::size_t rereads = 0;    // reads spent confirming a block that looked different
  EngineFailure failure;
};

// Reads `blocks` into `image` (chip-sized). Each block where `image` then differs from
// `expected` in a byte marked in `judged` is read a second time, and a third when the two
// disagree; the content two reads agree on stands.
[[nodiscard]] ConfirmedReads readConfirmedInto(
    ReportChannel& channel, const ChipTarget& target, std::span<const std::size_t> blocks,
    std::span<const std::uint8_t> expected, const ByteMask& judged, std::span<std::uint8_t> image,
    const AnswerTimeouts& timeouts, Phase phase, Progress& progress);

// A chip compared with the image it should hold, each difference confirmed by two reads.
struct ChipComparison {
  std::vector<std::uint8_t> bytes;  // chip-sized; clearedByte in blocks holding no judged byte
  std::vector<ByteDifference> differences;  // every judged byte that differs, ascending
  ConfirmedReads reads;
};

// Reads the blocks that hold a byte marked in `judged` and compares those bytes with
// `expected` (both chip-sized); `phase` names the reading to the progress.
[[nodiscard]] ChipComparison compareWithChip(ReportChannel& channel, const ChipTarget& target,
                                             std::span<const std::uint8_t> expected,
                                             const ByteMask& judged, const AnswerTimeouts& timeouts,
                                             Phase phase, Progress& progress);

// The whole chip against `expected`.
[[nodiscard]] ChipComparison verifyWholeChip(ReportChannel& channel, const ChipTarget& target,
                                             std::span<const std::uint8_t> expected,
                                             const AnswerTimeouts& timeouts, Progress& progress);

}  // namespace chip
