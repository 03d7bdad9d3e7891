// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "write_plan.h"

#include <algorithm>

#include "block_cover.h"
#include "block_reads.h"
#include "images.h"
#include "report_protocol.h"

namespace chip {

namespace {

// The bytes of pages the file fills only in part that the file leaves out: they keep the
// chip's bytes.
ByteMask keptBytes(const PagesTouched& pages, const ByteMask& held, std::size_t pageBytes) {
  ByteMask kept = pagesMask(pages.partial, pageBytes, held.size());
  for (std::size_t address = 0; address < kept.size(); ++address)
    if (held[address]) kept[address] = false;
  return kept;
}

}  // namespace

PagesTouched pagesTouched(const ByteMask& held, std::size_t pageBytes) {
  PagesTouched pages;
  for (std::size_t page = 0; page < held.size() / pageBytes; ++page) {
    const auto first = held.begin() + static_cast<std::ptrdiff_t>(page * pageBytes);
    const auto heldCount = std::count(first, first + static_cast<std::ptrdiff_t>(pageBytes), true);
    if (heldCount == 0) continue;
    pages.touched.push_back(page);
    if (static_cast<std::size_t>(heldCount) < pageBytes) pages.partial.push_back(page);
  }
  return pages;
}

// Bytes the file leaves out go back to the chip and the read-back can only compare with them,
// so one wrong read answer would change them unseen: they are taken only as two reads agree.
WritePlan planWrite(ReportChannel& channel, const ChipTarget& target,
                    std::span<const std::uint8_t> wanted, const ByteMask& held, bool full,
                    const AnswerTimeouts& timeouts, Progress& progress) {
  WritePlan plan;
  const std::size_t pageBytes = chip::pageBytes(target.family);
  plan.pages = pagesTouched(held, pageBytes);
  plan.reason = full ? PlanReason::everyPage : PlanReason::differs;
  plan.current.assign(target.capacity, clearedByte);
  plan.image.assign(wanted.begin(), wanted.end());
  const auto& learnt = full ? plan.pages.partial : plan.pages.touched;
  const BlockReads reads =
      readBlocksInto(channel, target, blocksCovering(learnt, pageBytes, target.capacity),
                     plan.current, timeouts.page, Phase::read, progress);
  plan.bytesRead = reads.bytesRead;
  plan.failure = reads.failure;
  if (plan.failure.any()) return plan;
  for (const std::size_t block : blocksCovering(keptBytes(plan.pages, held, pageBytes))) {
    plan.failure = confirmBlock(channel, target, block, plan.current, timeouts.page, plan.rereads);
    if (plan.failure.any()) return plan;
  }
  for (std::size_t address = 0; address < plan.image.size(); ++address)
    if (!held[address]) plan.image[address] = plan.current[address];
  // Pages the file leaves alone hold the chip's bytes on both sides, so only touched pages
  // can differ.
  plan.planned = full ? plan.pages.touched : differingPages(plan.current, plan.image, pageBytes);
  return plan;
}

}  // namespace chip
