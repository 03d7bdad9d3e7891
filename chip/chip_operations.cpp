// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chip_operations.h"

#include <algorithm>
#include <array>

#include "checksum.h"
#include "chip_transfers.h"
#include "programmer_answers.h"
#include "report_protocol.h"
#include "written_pages.h"

namespace chip {

namespace {

// The 32-byte blocks that hold the pages, ascending, each once.
std::vector<std::size_t> blocksHolding(std::span<const std::size_t> pages, std::size_t pageBytes) {
  std::vector<std::size_t> blocks;
  for (const std::size_t page : pages)
    for (std::size_t block = page * pageBytes / blockBytes;
         block * blockBytes < (page + 1) * pageBytes; ++block)
      if (blocks.empty() || blocks.back() < block) blocks.push_back(block);
  return blocks;
}

}  // namespace

ChipOperations::ChipOperations(ImageStore& images, OperationHost& host, AnswerTimeouts timeouts,
                               WriteCheck writeCheck)
    : images_(images), host_(host), timeouts_(timeouts), writeCheck_(writeCheck) {}

std::size_t ChipOperations::capacity() const {
  return std::min(static_cast<std::size_t>(images_.ChipCapacity), imageBytes);
}

std::uint8_t ChipOperations::deviceSelect() const {
  return DeviceSelectByte(host_.pinA0(), host_.pinA1());
}

// --- read ---------------------------------------------------------------------------------

bool ChipOperations::uReadAll() { return readAll(LargeFamily); }
bool ChipOperations::uReadAllSmall() { return readAll(SmallFamily); }

bool ChipOperations::readAll(std::uint8_t family) {
  if (!host_.DeviceActive()) return false;
  auto channel = host_.openProgrammer();
  if (!channel) return false;
  host_.setProgressVisible(true);
  host_.setProgressMaximum(static_cast<int>(capacity() / blockBytes));
  const bool complete = readBlocks(*channel, family);
  channel.reset();  // closes the device
  host_.setProgressVisible(false);
  host_.setProgressPosition(0);
  return complete;
}

bool ChipOperations::readBlocks(ReportChannel& channel, std::uint8_t family) {
  const ChipTarget chip = target(family);
  const TransferResult result =
      chip::readBlocks(channel, chip, allIndices(blockCount(chip)), timeouts_.page,
                       [this](std::size_t address, std::span<const std::uint8_t> block) {
                         storeBlock(address, block);
                         host_.processEvents();
                         host_.setProgressPosition(static_cast<int>(address / blockBytes));
                         return !host_.stopRequested();
                       });
  if (result.failure) host_.tell(result.failure->verdict);
  if (!result.complete()) return false;
  host_.setProgressPosition(0);
  return true;
}

void ChipOperations::storeBlock(std::size_t address, std::span<const std::uint8_t> block) {
  std::ranges::copy(block, images_.EditImage.begin() + static_cast<std::ptrdiff_t>(address));
  learnChipBytes(images_, address, block);
}

// --- write, fast write, erase -------------------------------------------------------------

void ChipOperations::uWriteBuffer(bool erase, bool fast) { writeBuffer(LargeFamily, erase, fast); }
void ChipOperations::uWriteBufferSmall(bool erase, bool fast) {
  writeBuffer(SmallFamily, erase, fast);
}

void ChipOperations::writeBuffer(std::uint8_t family, bool erase, bool fast) {
  if (!host_.DeviceActive()) return;
  host_.MPHexToArray();  // write what the view shows
  const bool yes = host_.confirm(erase ? Question::eraseChip : Question::writeChip);
  // The question let events run: the programmer may be gone or the window closing. Nothing
  // runs between this test and the open.
  if (yes && host_.DeviceActive() && !host_.stopRequested()) {
    auto channel = host_.openProgrammer();
    if (!channel) return;
    host_.setProgressVisible(true);
    host_.setProgressMaximum(static_cast<int>(capacity() / pageBytes(family)));
    const std::vector<std::size_t> pages = pagesToSend(family, erase, fast);
    const std::span<const std::uint8_t> image = erase ? erasedImage() : images_.EditImage;
    const KnownChip before = knownChip(images_);
    if (sendPages(*channel, family, image, pages) &&
        (writeCheck_ == WriteCheck::answersOnly ||
         holdsWhatWasSent(*channel, family, image, pages, before)))
      host_.FillBuffer();
  }  // the device closes here
  host_.setProgressPosition(0);
  host_.setProgressVisible(false);
}

std::vector<std::size_t> ChipOperations::pagesToSend(std::uint8_t family, bool erase, bool fast) {
  const bool onlyChanged = fast && !erase;
  if (onlyChanged) MakeDiff(pageBytes(family));
  std::vector<std::size_t> pages = allIndices(pageCount(target(family)));
  if (onlyChanged) std::erase_if(pages, [this](std::size_t page) { return PageDirty(page) == 0; });
  return pages;
}

bool ChipOperations::sendPages(ReportChannel& channel, std::uint8_t family,
                               std::span<const std::uint8_t> image,
                               std::span<const std::size_t> pages) {
  const bool trustAnswers = writeCheck_ == WriteCheck::answersOnly;
  const TransferResult result =
      writePages(channel, target(family), image, pages, timeouts_.page,
                 [&](std::size_t page, std::span<const std::uint8_t> data) {
                   // A fast write compares against what the chip now holds; only the read-back
                   // tells that, unless the answer is taken for it.
                   const std::size_t address = page * data.size();
                   if (trustAnswers)
                     learnChipBytes(images_, address, data);
                   else
                     forgetChipBytes(images_, address, data.size());
                   host_.setProgressPosition(static_cast<int>(page));
                   host_.processEvents();
                   return !host_.stopRequested();
                 });
  if (result.failure) {
    // The failing page may hold anything from its old bytes to what was sent.
    if (!trustAnswers) forgetChipBytes(images_, result.failure->address, pageBytes(family));
    host_.tell(result.failure->verdict);
  }
  return result.complete();
}

// Reads back the blocks that hold the pages sent. ChipImage takes what they hold only once
// the whole read-back has come, so a failed one leaves the pages unknown.
bool ChipOperations::holdsWhatWasSent(ReportChannel& channel, std::uint8_t family,
                                      std::span<const std::uint8_t> image,
                                      std::span<const std::size_t> pages, const KnownChip& before) {
  if (pages.empty()) return true;
  const ChipTarget chip = target(family);
  const std::vector<std::size_t> blocks = blocksHolding(pages, pageBytes(family));
  const auto read = readBack(channel, chip, blocks, image.first(capacity()));
  if (!read) return false;
  for (const std::size_t block : blocks)
    learnChipBytes(images_, block * blockBytes,
                   std::span(*read).subspan(block * blockBytes, blockBytes));
  const auto notHeld =
      judgeReadBack(image.first(capacity()), *read, pages, pageBytes(family), before);
  if (notHeld) host_.tell(*notHeld);
  return !notHeld;
}

// Reads the blocks into a copy of `expected`, the bar stepping through them. A block that
// reads differently is read again until two reads agree. None when an exchange failed (the
// user has been told), the window is closing, or no two reads of a block agree.
std::optional<std::vector<std::uint8_t>> ChipOperations::readBack(
    ReportChannel& channel, const ChipTarget& chip, std::span<const std::size_t> blocks,
    std::span<const std::uint8_t> expected) {
  std::vector<std::uint8_t> bytes(expected.begin(), expected.end());
  host_.setProgressMaximum(static_cast<int>(blocks.size()));
  int done = 0;
  const auto store = [&](std::size_t address, std::span<const std::uint8_t> block) {
    std::ranges::copy(block, bytes.begin() + static_cast<std::ptrdiff_t>(address));
    host_.processEvents();
    host_.setProgressPosition(done++);
    return !host_.stopRequested();
  };
  const TransferResult first = chip::readBlocks(channel, chip, blocks, timeouts_.page, store);
  if (first.failure) host_.tell(first.failure->verdict);
  if (!first.complete()) return std::nullopt;
  for (const std::size_t block : blocks) {
    const std::size_t address = block * blockBytes;
    if (!pageDiffers(bytes, expected, blockBytes, block)) continue;
    std::vector<std::uint8_t> reads;
    for (int again = 0; again < 2; ++again) {
      const std::array one{block};
      const TransferResult result = chip::readBlocks(
          channel, chip, one, timeouts_.page, [&](std::size_t, std::span<const std::uint8_t> data) {
            reads.insert(reads.end(), data.begin(), data.end());
            return !host_.stopRequested();
          });
      if (result.failure) host_.tell(result.failure->verdict);
      if (!result.complete()) return std::nullopt;
      const auto latest = std::span(reads).last(blockBytes);
      if (std::ranges::equal(latest, std::span(bytes).subspan(address, blockBytes))) break;
      if (again == 0) continue;
      if (!std::ranges::equal(latest, std::span(reads).first(blockBytes))) {
        host_.tell(Verdict::badReadAnswer);
        return std::nullopt;
      }
      std::ranges::copy(latest, bytes.begin() + static_cast<std::ptrdiff_t>(address));
    }
  }
  return bytes;
}

void ChipOperations::MakeDiff(std::size_t pageSize) {
  std::ranges::fill(images_.PageDirtyMap, 0);
  const std::size_t inUse = std::min(capacity(), images_.PageDirtyMap.size() * pageSize);
  for (const std::size_t page : differingPages(std::span(images_.ChipImage).first(inUse),
                                               std::span(images_.EditImage).first(inUse), pageSize))
    images_.PageDirtyMap[page] = 1;
  for (std::size_t address = 0; address < inUse; ++address)
    if (images_.chipUnknown.test(address)) images_.PageDirtyMap[address / pageSize] = 1;
}

std::uint8_t ChipOperations::PageDirty(std::size_t page) const {
  return page < images_.PageDirtyMap.size() ? images_.PageDirtyMap[page] : 0;
}

ChipTarget ChipOperations::target(std::uint8_t family) const {
  return {.family = family, .capacity = capacity(), .deviceSelect = deviceSelect()};
}

// --- blank check and checksum -------------------------------------------------------------

void ChipOperations::uIsClear(std::uint8_t code) {
  if (!host_.DeviceActive()) return;
  auto channel = host_.openProgrammer();
  if (!channel) return;
  const BlankCheckResult result =
      blankCheck(*channel, code, deviceSelect(), images_.ChipCapacity, timeouts_.wholeChip);
  if (result.verdict == Verdict::answered)
    host_.tell(result.record);
  else
    host_.tell(result.verdict);
}

void ChipOperations::uCompareCS(std::uint8_t code) {
  if (!host_.DeviceActive()) return;
  const std::uint32_t imageSum = ImageChecksum(images_);  // before the device is opened
  auto channel = host_.openProgrammer();
  if (!channel) return;
  const ChecksumResult result =
      chipChecksum(*channel, code, deviceSelect(), images_.ChipCapacity, timeouts_.wholeChip);
  if (result.verdict == Verdict::answered)
    host_.tell(ChecksumComparison{.chipChecksum = result.checksum, .imageChecksum = imageSum});
  else
    host_.tell(result.verdict);
}

// --- comparison with the chip -------------------------------------------------------------

std::optional<std::vector<std::size_t>> ChipOperations::uCompareChip() {
  if (!host_.DeviceActive()) return std::nullopt;
  host_.MPHexToArray();  // compare what the view shows
  auto channel = host_.openProgrammer();
  if (!channel) return std::nullopt;
  host_.setProgressVisible(true);
  const ChipTarget chip = target(images_.ChipFamily);
  const auto image = std::span<const std::uint8_t>(images_.EditImage).first(capacity());
  const auto read = readBack(*channel, chip, allIndices(blockCount(chip)), image);
  channel.reset();  // closes the device
  host_.setProgressVisible(false);
  host_.setProgressPosition(0);
  if (!read) return std::nullopt;
  std::vector<std::size_t> differing;
  for (std::size_t address = 0; address < image.size(); ++address)
    if ((*read)[address] != image[address]) differing.push_back(address);
  return differing;
}

}  // namespace chip
