// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "answer_timeouts.h"
#include "chip_transfers.h"
#include "engine_results.h"
#include "progress.h"
#include "report_channel.h"
#include "write_plan.h"

// A write is only as good as its read-back: the programmer's answer to a page write repeats the
// request, so a chip whose write-protect pin is high answers a write as a good one does.
namespace chip {

struct PagesSent {
  std::size_t pagesWritten = 0;
  EngineFailure failure;
};

// Writes the named pages of `image` (chip-sized) in the order given, telling `progress`.
[[nodiscard]] PagesSent sendPages(ReportChannel& channel, const ChipTarget& target,
                                  std::span<const std::uint8_t> image,
                                  std::span<const std::size_t> pages,
                                  const AnswerTimeouts& timeouts, Progress& progress);

// What the pages hold after a write, as two reads agree on it.
struct PageProof {
  std::vector<std::size_t> checked;    // the pages read back, ascending
  std::vector<std::size_t> differing;  // of those, the pages that do not hold the image
  // Pages not written that read back wrong (a first read had shown them equal): written now
  // and read back again.
  std::vector<std::size_t> repaired;
  std::size_t pagesVerified = 0;  // written pages that hold the image
  std::size_t pagesChecked = 0;   // pages not written that hold the image
  std::size_t pagesWritten = 0;   // by the repair
  std::size_t bytesRead = 0;
  std::size_t rereads = 0;
  std::vector<std::uint8_t> readBack;       // chip-sized; clearedByte outside the checked pages
  std::vector<ByteDifference> differences;  // every byte of a checked page that differs
  // No written page took: each still holds its old bytes. The usual cause is a high
  // write-protect pin. Only claimed where the old bytes were known, and only when a page differs.
  bool noWriteTook = false;
  EngineFailure failure;
};

// Reads back `checked` (ascending) after `written` (ascending) went to the chip. `image` is
// what the chip must hold and `before` what it held before the write, known for the pages in
// `beforeKnown` (ascending); all chip-sized.
[[nodiscard]] PageProof provePages(ReportChannel& channel, const ChipTarget& target,
                                   std::span<const std::uint8_t> image,
                                   std::span<const std::uint8_t> before,
                                   std::span<const std::size_t> beforeKnown,
                                   std::span<const std::size_t> written,
                                   std::span<const std::size_t> checked,
                                   const AnswerTimeouts& timeouts, Progress& progress);

struct ProvenPages {
  PagesSent sent;
  std::optional<PageProof> proof;  // none when the write failed
};

// Writes `pages` of `image` and reads them back; see provePages.
[[nodiscard]] ProvenPages writeAndProve(ReportChannel& channel, const ChipTarget& target,
                                        std::span<const std::uint8_t> image,
                                        std::span<const std::uint8_t> before,
                                        std::span<const std::size_t> beforeKnown,
                                        std::span<const std::size_t> pages,
                                        const AnswerTimeouts& timeouts, Progress& progress);

struct WriteOptions {
  bool full = false;      // send every page the file touches, not only those that differ
  bool verify = true;     // read back after the write
  bool verifyAll = true;  // read back every page the file touches, not only those written
};

struct VerifiedWrite {
  WritePlan plan;
  PagesSent sent;
  std::optional<PageProof> proof;  // none unless verified after a complete write

  [[nodiscard]] const EngineFailure& failure() const;
  [[nodiscard]] bool holdsImage() const;  // complete, and no read-back difference
};

// Brings the pages the file touches in line with it: plans, sends the planned pages, and (if
// asked) proves the result. `wanted` and `held` are chip-sized.
[[nodiscard]] VerifiedWrite writeVerified(ReportChannel& channel, const ChipTarget& target,
                                          std::span<const std::uint8_t> wanted,
                                          const ByteMask& held, const WriteOptions& options,
                                          const AnswerTimeouts& timeouts, Progress& progress);

}  // namespace chip
