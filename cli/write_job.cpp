// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QCoreApplication>
#include <algorithm>

#include "chip/report_protocol.h"
#include "chip_jobs.h"
#include "confirmed_reads.h"

// write and erase: bring the chip's pages in line with the file (or with 0xFF), sending only
// the pages that differ unless asked for all, then prove the result.
namespace cli {

namespace {

struct PagePlan {
  std::vector<std::size_t> touched;  // pages holding at least one byte of the file
  std::vector<std::size_t> partial;  // of those, pages the file does not fill
};

PagePlan planPages(const Overlay& wanted, std::size_t pageBytes) {
  PagePlan plan;
  for (std::size_t page = 0; page < wanted.held.size() / pageBytes; ++page) {
    const auto first = wanted.held.begin() + static_cast<std::ptrdiff_t>(page * pageBytes);
    const auto last = first + static_cast<std::ptrdiff_t>(pageBytes);
    const auto heldCount = std::count(first, last, true);
    if (heldCount == 0) continue;
    plan.touched.push_back(page);
    if (static_cast<std::size_t>(heldCount) < pageBytes) plan.partial.push_back(page);
  }
  return plan;
}

// The blocks holding a byte that a page the file fills only in part keeps from the chip.
std::vector<std::size_t> blocksOfKeptBytes(const PagePlan& plan, const Overlay& wanted,
                                           std::size_t pageBytes) {
  std::vector<std::size_t> blocks;
  for (const std::size_t page : plan.partial)
    for (std::size_t address = page * pageBytes; address < (page + 1) * pageBytes; ++address)
      if (const std::size_t block = address / chip::blockBytes;
          !wanted.held[address] && (blocks.empty() || blocks.back() < block))
        blocks.push_back(block);
  return blocks;
}

// What the chip holds where we must know it: every touched page for a smart write, only the
// pages the file does not fill for a full one. Bytes the file leaves out keep the chip's; they
// go back to the chip and the read-back can only compare with them, so one wrong read answer
// would change them unseen: they are taken only as two reads agree on them.
bool learnChip(TracedChannel& channel, const JobOrder& order, const PagePlan& plan, Overlay& wanted,
               std::vector<std::uint8_t>& current, ProgressSink& progress, JobResult& result) {
  const chip::ChipTarget target = targetOf(order);
  const std::size_t pageBytes = chip::pageBytes(target.family);
  const auto& pages = order.full ? plan.partial : plan.touched;
  if (!readInto(QString::fromLatin1(phases::read), channel, target,
                blocksCovering(pages, pageBytes), current, order, progress, result))
    return false;
  if (!confirmBlocks(channel, order, blocksOfKeptBytes(plan, wanted, pageBytes), current, result))
    return false;
  for (std::size_t address = 0; address < current.size(); ++address)
    if (!wanted.held[address]) wanted.bytes[address] = current[address];
  return true;
}

bool sendPages(TracedChannel& channel, const JobOrder& order, const std::vector<std::size_t>& pages,
               const std::vector<std::uint8_t>& image, ProgressSink& progress, JobResult& result) {
  const chip::ChipTarget target = targetOf(order);
  progress.begin(QString::fromLatin1(phases::write), pages.size() * chip::pageBytes(target.family));
  const auto transfer = chip::writePages(channel, target, image, pages, order.timeouts.page,
                                         [&](std::size_t, std::span<const std::uint8_t> bytes) {
                                           ++result.pagesWritten;
                                           progress.advance(bytes.size());
                                           return true;
                                         });
  if (transfer.failure)
    failTransfer(*transfer.failure, channel,
                 QCoreApplication::translate("pelnovo-cli", "page write"), result);
  if (transfer.outOfRange) failOutOfRange(*transfer.outOfRange, result);
  return transfer.complete();
}

std::vector<bool> bytesOfPages(const std::vector<std::size_t>& pages, std::size_t pageBytes,
                               std::size_t capacity) {
  std::vector<bool> marked(capacity);
  for (const std::size_t page : pages)
    std::fill_n(marked.begin() + static_cast<std::ptrdiff_t>(page * pageBytes), pageBytes, true);
  return marked;
}

bool pageIn(const std::vector<std::size_t>& pages, std::size_t page) {
  return std::ranges::binary_search(pages, page);
}

// Reads back what the write must have left, trusting no single read answer: a page the first
// read wrongly showed as equal is caught here, written now and read back once more.
void proveWritten(TracedChannel& channel, const JobOrder& order, const PagePlan& plan,
                  std::vector<std::size_t> written, const std::vector<std::uint8_t>& before,
                  const std::vector<std::uint8_t>& wanted, ProgressSink& progress,
                  JobResult& result) {
  const std::size_t pageBytes = chip::pageBytes(order.type->family);
  const auto& checked = order.verifyAll ? plan.touched : written;
  const QString phase = QString::fromLatin1(phases::verify);
  std::vector<std::uint8_t> readBack(wanted.size(), chip::clearedByte);
  const std::size_t readBefore = result.bytesRead;
  const std::vector<bool> judged = bytesOfPages(checked, pageBytes, wanted.size());
  if (!readConfirmed(phase, channel, order, blocksCovering(checked, pageBytes), wanted, judged,
                     readBack, progress, result))
    return;
  std::vector<std::size_t> missed;
  for (const std::size_t page : checked)
    if (!pageIn(written, page) && chip::pageDiffers(readBack, wanted, pageBytes, page))
      missed.push_back(page);
  if (!missed.empty()) {
    if (!sendPages(channel, order, missed, wanted, progress, result)) return;
    result.pagesRepaired = missed.size();
    if (!readConfirmed(phase, channel, order, blocksCovering(missed, pageBytes), wanted,
                       bytesOfPages(missed, pageBytes, wanted.size()), readBack, progress, result))
      return;
    written.insert(written.end(), missed.begin(), missed.end());
    std::ranges::sort(written);
  }
  result.bytesRead = readBefore;  // the read-back is counted as verified pages, not as a read
  bool allKeptOld = !written.empty();
  for (const std::size_t page : checked) {
    const auto first = readBack.begin() + static_cast<std::ptrdiff_t>(page * pageBytes);
    result.content.insert(result.content.end(), first,
                          first + static_cast<std::ptrdiff_t>(pageBytes));
    const bool wasWritten = pageIn(written, page);
    // A full write learns only the pages the file does not fill: of the others the old bytes
    // are unknown, and no refusal is claimed.
    const bool oldKnown = !order.full || pageIn(plan.partial, page);
    if (wasWritten && (!oldKnown || chip::pageDiffers(readBack, before, pageBytes, page)))
      allKeptOld = false;
    if (!chip::pageDiffers(readBack, wanted, pageBytes, page)) {
      ++(wasWritten ? result.pagesVerified : result.pagesChecked);
      continue;
    }
    for (std::size_t address = page * pageBytes; address < (page + 1) * pageBytes; ++address)
      if (readBack[address] != wanted[address])
        noteDifference(address, readBack[address], wanted[address], result);
  }
  if (result.differenceCount == 0) return;
  result.code = ExitCode::differs;
  result.refused = allKeptOld;
  result.error = allKeptOld ? QCoreApplication::translate(
                                  "pelnovo-cli",
                                  "the chip refused the writes: every written page still "
                                  "holds its old bytes (is its write-protect pin high?)")
                            : QCoreApplication::translate(
                                  "pelnovo-cli", "verify failed: differing bytes after writing: %1")
                                  .arg(result.differenceCount);
}

void checkErased(TracedChannel& channel, const JobOrder& order, ProgressSink& progress,
                 JobResult& result) {
  JobOrder blank = order;
  blank.command = Command::blank;
  const JobResult check = runJob(channel, blank, progress);
  result.blank = check.blank;
  if (check.code != ExitCode::success) {
    result.code = check.code;
    result.error =
        QCoreApplication::translate("pelnovo-cli", "after the erase, %1").arg(check.error);
  }
}

}  // namespace

JobResult runWriteJob(TracedChannel& channel, const JobOrder& order, ProgressSink& progress) {
  JobResult result;
  const std::size_t capacity = static_cast<std::size_t>(order.type->capacity);
  const std::size_t pageBytes = chip::pageBytes(order.type->family);
  const bool erase = order.command == Command::erase;
  const auto erased = std::span(chip::erasedImage()).first(capacity);
  const formats::ImageData blankImage{{{0, {erased.begin(), erased.end()}}}};
  Overlay wanted = overlay(erase ? blankImage : *order.file, capacity, chip::clearedByte);
  const PagePlan plan = planPages(wanted, pageBytes);

  std::vector<std::uint8_t> current(capacity, chip::clearedByte);
  if (!learnChip(channel, order, plan, wanted, current, progress, result)) return result;
  // Pages the file leaves alone hold the chip's bytes on both sides, so only touched pages
  // can differ.
  const std::vector<std::size_t> pages =
      order.full ? plan.touched : chip::differingPages(current, wanted.bytes, pageBytes);
  if (order.dryRun) {
    result.pagesPlanned = pages;
    return result;
  }
  if (!sendPages(channel, order, pages, wanted.bytes, progress, result)) return result;
  if (!order.verify) return result;
  if (erase)
    checkErased(channel, order, progress, result);
  else
    proveWritten(channel, order, plan, pages, current, wanted.bytes, progress, result);
  return result;
}

}  // namespace cli
