// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "chip_transfers.h"

// What the verified engine hands back besides bytes: why a call ended early, and where the
// chip and the wanted image part.
namespace chip {

// One flag per chip byte: the bytes a file holds, the bytes a comparison judges.
using ByteMask = std::vector<bool>;

// Why an engine call ended before its work was done; nothing set when it was done.
struct EngineFailure {
  std::optional<TransferFailure> exchange;      // the first failing exchange
  bool whileWriting = false;                    // that exchange wrote a page (else it read a block)
  std::optional<std::size_t> outOfRange;        // a block or page index past the chip: nothing sent
  std::optional<std::size_t> disagreeingBlock;  // a block's address where three reads disagreed
  bool stopped = false;                         // the progress asked to stop

  [[nodiscard]] bool any() const { return exchange || outOfRange || disagreeingBlock || stopped; }
};

// The failure a transfer ended with, if any.
[[nodiscard]] EngineFailure failureOf(const TransferResult& transfer, bool writing);

struct ByteDifference {
  std::size_t address = 0;
  std::uint8_t chip = 0;    // what the chip holds
  std::uint8_t wanted = 0;  // what the image asks for

  friend bool operator==(const ByteDifference&, const ByteDifference&) = default;
};

}  // namespace chip
