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

// Which pages a write sends, and what the chip must hold after it: a write brings the pages a
// file touches in line with the file, and the bytes the file leaves out keep the chip's.
namespace chip {

struct PagesTouched {
  std::vector<std::size_t> touched;  // pages holding at least one byte of the file, ascending
  std::vector<std::size_t> partial;  // of those, pages the file does not fill
};

[[nodiscard]] PagesTouched pagesTouched(const ByteMask& held, std::size_t pageBytes);

// Why the planned pages go to the chip.
enum class PlanReason : std::uint8_t {
  differs,    // the chip's page differs from the file's
  everyPage,  // a full write: every page the file touches, whatever the chip holds
};

struct WritePlan {
  PagesTouched pages;
  std::vector<std::size_t> planned;  // the pages to send, ascending
  PlanReason reason = PlanReason::differs;
  // Chip-sized: what the chip held where it was read (clearedByte elsewhere), and what it must
  // hold after the write (the file's bytes, the chip's where the file holds none).
  std::vector<std::uint8_t> current;
  std::vector<std::uint8_t> image;
  std::size_t bytesRead = 0;
  std::size_t rereads = 0;  // reads spent confirming the bytes the file leaves out
  EngineFailure failure;
};

// Reads what the chip holds where the plan must know it (every touched page for a smart write,
// only the pages the file does not fill for a full one) and plans the pages to send.
// `wanted` and `held` are chip-sized.
[[nodiscard]] WritePlan planWrite(ReportChannel& channel, const ChipTarget& target,
                                  std::span<const std::uint8_t> wanted, const ByteMask& held,
                                  bool full, const AnswerTimeouts& timeouts, Progress& progress);

}  // namespace chip
