// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "verified_write.h"

#include <algorithm>

#include "block_cover.h"
#include "confirmed_reads.h"
#include "images.h"
#include "report_protocol.h"

namespace chip {

namespace {

// Writes pages to the chip and judges the result by reading them back. writeVerified makes the
// plan, sends the planned pages and has provePages compare the read-back with the image, repair
// unwritten pages that turn out wrong and sort the pages into holding and differing. writeAndProve
// skips the plan and takes its pages from the caller. Each stage runs only when the one before it
// reported no failure. The lists searched by pageIn have to be ascending, because it uses a binary
// search.
bool pageIn(std::span<const std::size_t> pages, std::size_t page) {
  return std::ranges::binary_search(pages, page);
}

// Both images have to reach the end of the last page, since neither subspan nor the copy checks
// bounds.
void copyPages(std::span<const std::size_t> pages, std::size_t pageBytes,
               std::span<const std::uint8_t> from, std::span<std::uint8_t> to) {
  for (const std::size_t page : pages)
    std::ranges::copy(from.subspan(page * pageBytes, pageBytes),
                      to.begin() + static_cast<std::ptrdiff_t>(page * pageBytes));
}

// Reads `pages` into proof.readBack, confirming every page that reads differently from `image`.
bool readBackPages(ReportChannel& channel, const ChipTarget& target,
                   std::span<const std::uint8_t> image, std::span<const std::size_t> pages,
                   const AnswerTimeouts& timeouts, Progress& progress, PageProof& proof) {
  const std::size_t pageBytes = chip::pageBytes(target.family);
  const ByteMask judged = pagesMask(pages, pageBytes, image.size());
  // Whole blocks are read, so this scratch image can also receive bytes of pages not asked for:
  // with 8-byte pages, page 5 (bytes 40 to 47) shares block 1 (bytes 32 to 63) with pages 4, 6 and
  // 7. Only the named pages are copied on, which leaves the rest of readBack untouched when a
  // repair calls this a second time.
  std::vector<std::uint8_t> bytes(image.size(), clearedByte);
  const ConfirmedReads reads = readConfirmedInto(channel, target, blocksCovering(judged), image,
                                                 judged, bytes, timeouts, Phase::verify, progress);
  proof.bytesRead += reads.bytesRead;
  proof.rereads += reads.rereads;
  proof.failure = reads.failure;
  if (proof.failure.any()) return false;
  copyPages(pages, pageBytes, bytes, proof.readBack);
  return true;
}

// A page past the chip or the image would be neither read nor judged: refused before sending.
std::optional<std::size_t> pagePast(const ChipTarget& target, std::size_t imageBytes,
                                    std::span<const std::size_t> pages) {
  // The smaller of the two sizes counts. An image of 256 bytes in 8-byte pages allows pages 0 to
  // 31 at most, so page 32 is refused.
  const std::size_t limit = std::min(pageCount(target), imageBytes / pageBytes(target.family));
  const auto found = std::ranges::find_if(pages, [&](std::size_t page) { return page >= limit; });
  return found == pages.end() ? std::nullopt : std::optional(*found);
}

}  // namespace

PagesSent sendPages(ReportChannel& channel, const ChipTarget& target,
                    std::span<const std::uint8_t> image, std::span<const std::size_t> pages,
                    const AnswerTimeouts& timeouts, Progress& progress) {
  PagesSent result;
  progress.begin(Phase::write, pages.size() * pageBytes(target.family));
  const TransferResult transfer = writePages(channel, target, image, pages, timeouts.page,
                                             [&](std::size_t, std::span<const std::uint8_t> bytes) {
                                               // Counted before the stop request is looked at, so a
                                               // stop still includes the page just reported.
                                               ++result.pagesWritten;
                                               progress.advance(bytes.size());
                                               return !progress.stopRequested();
                                             });
  result.failure = failureOf(transfer, true);
  return result;
}

PageProof provePages(ReportChannel& channel, const ChipTarget& target,
                     std::span<const std::uint8_t> image, std::span<const std::uint8_t> before,
                     std::span<const std::size_t> beforeKnown, std::span<const std::size_t> written,
                     std::span<const std::size_t> checked, const AnswerTimeouts& timeouts,
                     Progress& progress) {
  PageProof proof;
  proof.checked.assign(checked.begin(), checked.end());
  proof.failure.outOfRange = pagePast(target, image.size(), checked);
  if (proof.failure.any()) return proof;
  const std::size_t pageBytes = chip::pageBytes(target.family);
  proof.readBack.assign(image.size(), clearedByte);
  if (!readBackPages(channel, target, image, checked, timeouts, progress, proof)) return proof;
  std::vector<std::size_t> allWritten(written.begin(), written.end());
  // Written pages that differ are not sent again; they end up in differing. Only pages outside
  // written are repaired.
  for (const std::size_t page : checked)
    if (!pageIn(written, page) && pageDiffers(proof.readBack, image, pageBytes, page))
      proof.repaired.push_back(page);
  if (!proof.repaired.empty()) {
    const PagesSent repair = sendPages(channel, target, image, proof.repaired, timeouts, progress);
    proof.pagesWritten = repair.pagesWritten;
    proof.failure = repair.failure;
    if (proof.failure.any()) return proof;
    if (!readBackPages(channel, target, image, proof.repaired, timeouts, progress, proof))
      return proof;
    allWritten.insert(allWritten.end(), proof.repaired.begin(), proof.repaired.end());
    // The repaired pages were appended behind the written ones, and pageIn needs the merged list
    // in order.
    std::ranges::sort(allWritten);
  }
  bool allKeptOld = !allWritten.empty();
  for (const std::size_t page : checked) {
    const bool wasWritten = pageIn(allWritten, page);
    // One written page is enough to drop the claim, if its old bytes are unknown or it no longer
    // reads as before. Old 0x11, sent 0x22, read 0x11 keeps the claim; read 0x22 drops it.
    if (wasWritten &&
        (!pageIn(beforeKnown, page) || pageDiffers(proof.readBack, before, pageBytes, page)))
      allKeptOld = false;
    if (!pageDiffers(proof.readBack, image, pageBytes, page)) {
      ++(wasWritten ? proof.pagesVerified : proof.pagesChecked);
      continue;
    }
    proof.differing.push_back(page);
    for (std::size_t address = page * pageBytes; address < (page + 1) * pageBytes; ++address)
      if (proof.readBack[address] != image[address])
        proof.differences.push_back({address, proof.readBack[address], image[address]});
  }
  // A page rewritten with the bytes it already held reads back equal to both before and image, so
  // without a difference nothing shows that the chip ignored the write.
  proof.noWriteTook = allKeptOld && !proof.differences.empty();
  return proof;
}

ProvenPages writeAndProve(ReportChannel& channel, const ChipTarget& target,
                          std::span<const std::uint8_t> image, std::span<const std::uint8_t> before,
                          std::span<const std::size_t> beforeKnown,
                          std::span<const std::size_t> pages, const AnswerTimeouts& timeouts,
                          Progress& progress) {
  ProvenPages result;
  result.sent = sendPages(channel, target, image, pages, timeouts, progress);
  if (result.sent.failure.any()) return result;
  // The same list serves as written and checked, so provePages finds no page to repair here.
  result.proof =
      provePages(channel, target, image, before, beforeKnown, pages, pages, timeouts, progress);
  return result;
}

const EngineFailure& VerifiedWrite::failure() const {
  if (plan.failure.any()) return plan.failure;
  // Without a proof there is nothing to dereference below, so the outcome of sending is the
  // answer.
  if (sent.failure.any() || !proof) return sent.failure;
  return proof->failure;
}

bool VerifiedWrite::holdsImage() const {
  // With verify off there is no proof, and true then means only that planning and sending reported
  // no failure.
  return !failure().any() && (!proof || proof->differences.empty());
}

VerifiedWrite writeVerified(ReportChannel& channel, const ChipTarget& target,
                            std::span<const std::uint8_t> wanted, const ByteMask& held,
                            const WriteOptions& options, const AnswerTimeouts& timeouts,
                            Progress& progress) {
  VerifiedWrite result;
  result.plan = planWrite(channel, target, wanted, held, options.full, timeouts, progress);
  if (result.plan.failure.any()) return result;
  result.sent =
      sendPages(channel, target, result.plan.image, result.plan.planned, timeouts, progress);
  if (result.sent.failure.any() || !options.verify) return result;
  // A full write learns only the pages the file does not fill: of the others the old bytes
  // are unknown, and no refusal is claimed.
  const auto& known = options.full ? result.plan.pages.partial : result.plan.pages.touched;
  // Checking all touched pages gives those the plan found equal a second look, and provePages
  // repairs them if they differ. With planned alone, written and checked match and no repair
  // arises.
  const auto& checked = options.verifyAll ? result.plan.pages.touched : result.plan.planned;
  result.proof = provePages(channel, target, result.plan.image, result.plan.current, known,
                            result.plan.planned, checked, timeouts, progress);
  return result;
}

}  // namespace chip
