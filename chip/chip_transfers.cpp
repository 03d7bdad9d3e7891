// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chip_transfers.h"

#include <algorithm>
#include <numeric>

#include "report_protocol.h"

namespace chip {

// Carries out the exchanges with the programmer: each request is set into a report, exchanged, and
// its answer judged in that same report before anything is decoded from it. readBlocks and
// writePages check the whole index list first, then go through it in the order given until an
// exchange fails or the sink returns false. The small helpers around them build index lists and
// compare images page by page, so callers can choose what to transfer.
std::size_t blockCount(const ChipTarget& target) {
  return std::min(target.capacity, imageBytes) / blockBytes;
}

// Counts whole pages only, within both the chip and an image. The page size depends on the family,
// so a page index has meaning only together with it.
std::size_t pageCount(const ChipTarget& target) {
  return std::min(target.capacity, imageBytes) / pageBytes(target.family);
}

std::vector<std::size_t> allIndices(std::size_t count) {
  std::vector<std::size_t> indices(count);
  std::iota(indices.begin(), indices.end(), std::size_t{0});
  return indices;
}

namespace {

// Finds the first offender in list order, not the largest or smallest: 3, 70, 65 with limit 64
// gives 70.
std::optional<std::size_t> firstAtOrPast(std::span<const std::size_t> indices, std::size_t limit) {
  const auto found = std::ranges::find_if(indices, [&](std::size_t i) { return i >= limit; });
  return found == indices.end() ? std::nullopt : std::optional(*found);
}

}  // namespace

TransferResult readBlocks(ReportChannel& channel, const ChipTarget& target,
                          std::span<const std::size_t> blocks,
                          std::chrono::milliseconds answerTimeout, const BlockSink& sink) {
  TransferResult result;
  // Tested before any exchange, so a list with one bad index sends nothing at all, not even its
  // valid part.
  result.outOfRange = firstAtOrPast(blocks, blockCount(target));
  if (result.outOfRange) return result;
  ProgrammerReport report{};
  for (const std::size_t block : blocks) {
    const std::size_t address = block * blockBytes;
    // The cast keeps the whole address: on a 64 KiB chip the last block, 2047, starts at 65504,
    // which fits 16 bits.
    setReadRequest(report, target.family, target.deviceSelect, static_cast<std::uint16_t>(address));
    const Verdict verdict = judgeReadAnswer(report, channel.exchange(report, answerTimeout));
    if (verdict != Verdict::answered) {
      // At this point answered counts just the blocks before this one, so it is also the failing
      // block's position in the list.
      result.failure = TransferFailure{result.answered, address, verdict};
      return result;
    }
    // Counted before the sink runs, so a stop still includes the block just delivered.
    ++result.answered;
    if (!sink(address, readAnswerData(report))) {
      result.stopped = true;
      return result;
    }
  }
  return result;
}

TransferResult writePages(ReportChannel& channel, const ChipTarget& target,
                          std::span<const std::uint8_t> image, std::span<const std::size_t> pages,
                          std::chrono::milliseconds answerTimeout, const PageSink& sink) {
  const std::size_t size = pageBytes(target.family);
  TransferResult result;
  // The limit is the smaller of the chip's pages and the whole pages the image holds, which keeps
  // the subspan below inside the image.
  result.outOfRange = firstAtOrPast(pages, std::min(pageCount(target), image.size() / size));
  if (result.outOfRange) return result;
  const std::uint8_t code = writeCode(target.family);
  ProgrammerReport report{};
  for (const std::size_t page : pages) {
    const std::size_t address = page * size;
    const auto data = image.subspan(address, size);
    setWriteRequest(report, target.family, target.deviceSelect, static_cast<std::uint16_t>(address),
                    data);
    const int bytesRead = channel.exchange(report, answerTimeout);
    const Verdict verdict = judgeWriteAnswer(report, bytesRead, code);
    if (verdict != Verdict::answered) {
      result.failure = TransferFailure{result.answered, address, verdict};
      return result;
    }
    ++result.answered;
    // This sink gets the page index, while the one in readBlocks gets a byte address.
    if (!sink(page, data)) {
      result.stopped = true;
      return result;
    }
  }
  return result;
}

BlankCheckResult blankCheck(ReportChannel& channel, std::uint8_t code, std::uint8_t deviceSelect,
                            std::int32_t capacity, std::chrono::milliseconds answerTimeout) {
  ProgrammerReport report{};
  setWholeChipRequest(report, code, deviceSelect, capacity);
  const int bytesRead = channel.exchange(report, answerTimeout);
  BlankCheckResult result{judgeBlankCheckAnswer(report, bytesRead), {}};
  // Decoded only from an accepted answer; otherwise the record keeps its initial value and only
  // the verdict counts.
  if (result.verdict == Verdict::answered) result.record = decodeBlankCheck(report);
  return result;
}

ChecksumResult chipChecksum(ReportChannel& channel, std::uint8_t code, std::uint8_t deviceSelect,
                            std::int32_t capacity, std::chrono::milliseconds answerTimeout) {
  ProgrammerReport report{};
  setWholeChipRequest(report, code, deviceSelect, capacity);
  const int bytesRead = channel.exchange(report, answerTimeout);
  // The 0 is a placeholder until the answer is accepted. A chip full of zeros also sums to 0, so
  // callers must test the verdict, not the sum.
  ChecksumResult result{judgeChecksumAnswer(report, bytesRead), 0};
  if (result.verdict == Verdict::answered) result.checksum = decodeChecksum(report);
  return result;
}

// Both spans must reach to the end of this page, since subspan does not check its bounds.
bool pageDiffers(std::span<const std::uint8_t> current, std::span<const std::uint8_t> wanted,
                 std::size_t pageBytes, std::size_t page) {
  const std::size_t offset = page * pageBytes;
  return !std::ranges::equal(current.subspan(offset, pageBytes), wanted.subspan(offset, pageBytes));
}

std::vector<std::size_t> differingPages(std::span<const std::uint8_t> current,
                                        std::span<const std::uint8_t> wanted,
                                        std::size_t pageBytes) {
  std::vector<std::size_t> pages;
  // The shorter span sets the count, which meets what pageDiffers needs; a tail shorter than a
  // page is not compared.
  const std::size_t count = std::min(current.size(), wanted.size()) / pageBytes;
  for (std::size_t page = 0; page < count; ++page)
    if (pageDiffers(current, wanted, pageBytes, page)) pages.push_back(page);
  return pages;
}

const Image& erasedImage() {
  // Filled on the first call and then shared, so spans over it stay valid while an erase is sent.
  static const Image erased = [] {
    Image image{};
    image.fill(clearedByte);
    return image;
  }();
  return erased;
}

}  // namespace chip
