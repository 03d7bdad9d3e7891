// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <cstdint>
#include <span>
#include <vector>

#include "chip_jobs.h"

// One wrong read answer can pass every test of the protocol: the markers and the request's
// address are right while a data byte is not. So a block that reads differently from what we
// expect is read again, and only content that two reads agree on is trusted.
namespace cli {

// One read of one block into `bytes`; false, with result's code and error set, when the
// exchange failed.
[[nodiscard]] bool readBlockOnce(TracedChannel& channel, const JobOrder& order, std::size_t block,
                                 std::vector<std::uint8_t>& bytes, JobResult& result);

// Reads each of `blocks` again, `image` holding the first read of it, until two reads agree
// (a third read decides when the first two differ); the agreed content stands in `image`.
// False, with result's code and error set, when an exchange failed or no two reads agreed.
[[nodiscard]] bool confirmBlocks(TracedChannel& channel, const JobOrder& order,
                                 const std::vector<std::size_t>& blocks,
                                 std::vector<std::uint8_t>& image, JobResult& result);

// Reads `blocks` into `image`. Each block where `image` then differs from `expected` in a byte
// marked in `judged` is read a second time, and a third when the two disagree; the content two
// reads agree on stands.
// False, with result's code and error set, when an exchange failed or no two reads agreed.
[[nodiscard]] bool readConfirmed(const QString& phase, TracedChannel& channel,
                                 const JobOrder& order, const std::vector<std::size_t>& blocks,
                                 std::span<const std::uint8_t> expected,
                                 const std::vector<bool>& judged, std::vector<std::uint8_t>& image,
                                 ProgressSink& progress, JobResult& result);

}  // namespace cli
