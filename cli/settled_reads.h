// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <cstddef>
#include <vector>

#include "chip_jobs.h"

// A clip or a long wire can bend a byte now and then without the protocol noticing, so a read
// in passes takes a block only when several reads in a row bring the same bytes.
namespace cli {

inline constexpr std::size_t maxPasses = 100;
// Reads beyond those asked for that one block may take to settle before it counts as unstable.
inline constexpr std::size_t spareReads = 8;

// Reads each of `blocks` into `image` until order.passes reads of it in a row agree, at most
// order.passes + spareReads times. Every address whose byte changed between two reads goes to
// result.changedAddresses. False, with result's code and error set, when an exchange failed or
// a block did not settle; the other blocks are read all the same, so the error names every
// unstable address.
[[nodiscard]] bool readSettled(TracedChannel& channel, const JobOrder& order,
                               const std::vector<std::size_t>& blocks,
                               std::vector<std::uint8_t>& image, ProgressSink& progress,
                               JobResult& result);

// "0x0012 0x0047 ...", the first `shown` of them, and how many more.
[[nodiscard]] QString addressList(const std::vector<std::size_t>& addresses,
                                  std::size_t shown = 16);

}  // namespace cli
