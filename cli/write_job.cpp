// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QCoreApplication>

#include "chip/images.h"
#include "chip/report_protocol.h"
#include "chip/verified_write.h"
#include "chip/write_plan.h"
#include "chip_jobs.h"
#include "formats/image_overlay.h"

// write and erase on the engine: the file (or 0xFF) becomes the engine's wanted bytes, and the
// engine's counts and verdicts become the command line's result.
namespace cli {

namespace {

// The bytes the chip should hold, always a full capacity long, with a mark for each address the
// job cares about. An erase wants the cleared byte everywhere and marks every address; any other
// command needs order.file to be set, as it is dereferenced unchecked by the overlay call.
formats::Overlay wantedBytes(const JobOrder& order) {
  const std::size_t capacity = static_cast<std::size_t>(order.type->capacity);
  if (order.command != Command::erase)
    return formats::overlay(*order.file, capacity, chip::clearedByte);
  return {std::vector<std::uint8_t>(capacity, chip::clearedByte),
          std::vector<bool>(capacity, true)};
}

// Turns the engine's proof into the result's counts, content and verdict. It adds to pagesWritten
// and blocksReread, so runWriteJob must have set both first: 10 pages sent and 2 written again
// make 12.
void takeProof(const chip::PageProof& proof, std::size_t pageBytes, const TracedChannel& channel,
               JobResult& result) {
  result.pagesWritten += proof.pagesWritten;
  result.blocksReread += proof.rereads;
  if (failed(proof.failure, channel, result)) {
    result.bytesRead += proof.bytesRead;  // a read-back cut short counts as a read
    // After a failure, repairs count only when every page due for repair was written: with 2 to
    // repair and 1 written, pagesRepaired stays as it was.
    if (!proof.repaired.empty() && proof.pagesWritten == proof.repaired.size())
      result.pagesRepaired = proof.repaired.size();
    return;
  }
  result.pagesRepaired = proof.repaired.size();
  result.pagesVerified = proof.pagesVerified;
  result.pagesChecked = proof.pagesChecked;
  for (const std::size_t page : proof.checked) {
    // The read-back is indexed from the chip's first byte, so with 32-byte pages page 3 is bytes
    // 96 to 127. The checked pages land in `content` back to back, in the order of proof.checked.
    const auto first = proof.readBack.begin() + static_cast<std::ptrdiff_t>(page * pageBytes);
    result.content.insert(result.content.end(), first,
                          first + static_cast<std::ptrdiff_t>(pageBytes));
  }
  for (const chip::ByteDifference& difference : proof.differences)
    noteDifference(difference.address, difference.chip, difference.wanted, result);
  if (result.differenceCount == 0) return;
  result.code = ExitCode::differs;
  // Set only together with differences: without any, the function has already returned.
  result.refused = proof.noWriteTook;
  result.error =
      proof.noWriteTook
          ? QCoreApplication::translate("pelnovo-cli",
                                        "the chip refused the writes: every written page still "
                                        "holds its old bytes (is its write-protect pin high?)")
          : QCoreApplication::translate("pelnovo-cli",
                                        "verify failed: differing bytes after writing: %1")
                .arg(result.differenceCount);
}

// Runs the blank check as a job of its own, on a copy of the order that differs only in its
// command. Only the blank verdict and a failure are carried over; the check's own counts are
// dropped, so the result keeps those of the erase.
void checkErased(TracedChannel& channel, const JobOrder& order, chip::Progress& progress,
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

JobResult runWriteJob(TracedChannel& channel, const JobOrder& order, chip::Progress& progress) {
  JobResult result;
  const chip::ChipTarget target = targetOf(order);
  const formats::Overlay wanted = wantedBytes(order);
  if (order.dryRun) {
    // A dry run stops at the plan, and pagesPlanned is set only when planning did not fail.
    const chip::WritePlan plan = chip::planWrite(channel, target, wanted.bytes, wanted.held,
                                                 order.full, order.timeouts, progress);
    result.bytesRead = plan.bytesRead;
    result.blocksReread = plan.rereads;
    if (!failed(plan.failure, channel, result)) result.pagesPlanned = plan.planned;
    return result;
  }
  const bool erase = order.command == Command::erase;
  // An erase proves itself by the programmer's blank check instead of a read-back.
  const chip::WriteOptions options{
      .full = order.full, .verify = order.verify && !erase, .verifyAll = order.verifyAll};
  const chip::VerifiedWrite write = chip::writeVerified(channel, target, wanted.bytes, wanted.held,
                                                        options, order.timeouts, progress);
  // Each stage's counts are stored before its failure is looked at, so a job cut short still
  // reports what it had done. The stages go in order, plan, then writes, then proof, and the first
  // failure ends the job.
  result.bytesRead = write.plan.bytesRead;
  result.blocksReread = write.plan.rereads;
  if (failed(write.plan.failure, channel, result)) return result;
  result.pagesWritten = write.sent.pagesWritten;
  if (failed(write.sent.failure, channel, result)) return result;
  if (write.proof) takeProof(*write.proof, chip::pageBytes(target.family), channel, result);
  // The engine's verify option is off for an erase, so this check stands in for it; without
  // order.verify an erase is not checked here at all.
  if (erase && order.verify) checkErased(channel, order, progress, result);
  return result;
}

}  // namespace cli
