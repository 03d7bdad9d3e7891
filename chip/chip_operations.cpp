// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chip_operations.h"

#include <algorithm>

#include "checksum.h"
#include "chip_transfers.h"
#include "programmer_answers.h"
#include "report_protocol.h"

namespace chip {

ChipOperations::ChipOperations(ImageStore& images, OperationHost& host, AnswerTimeouts timeouts)
    : images_(images), host_(host), timeouts_(timeouts) {}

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
  host_.begin(Phase::read, capacity());
  const bool complete = readBlocks(*channel, family);
  if (complete) images_.chipImageKnown = true;
  channel.reset();  // closes the device
  host_.end();
  host_.rewind();
  return complete;
}

bool ChipOperations::readBlocks(ReportChannel& channel, std::uint8_t family) {
  const ChipTarget chip = target(family);
  const TransferResult result =
      chip::readBlocks(channel, chip, allIndices(blockCount(chip)), timeouts_.page,
                       [this](std::size_t address, std::span<const std::uint8_t> block) {
                         storeBlock(address, block);
                         host_.processEvents();
                         host_.advance(block.size());
                         return !host_.stopRequested();
                       });
  if (result.failure) host_.tell(result.failure->verdict);
  if (!result.complete()) return false;
  host_.rewind();
  return true;
}

void ChipOperations::storeBlock(std::size_t address, std::span<const std::uint8_t> block) {
  std::ranges::copy(block, images_.EditImage.begin() + static_cast<std::ptrdiff_t>(address));
  std::ranges::copy(block, images_.ChipImage.begin() + static_cast<std::ptrdiff_t>(address));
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
    host_.begin(Phase::write, capacity());
    if (sendPages(*channel, family, erase, fast)) host_.FillBuffer();
  }  // the device closes here
  host_.rewind();
  host_.end();
}

bool ChipOperations::sendPages(ReportChannel& channel, std::uint8_t family, bool erase, bool fast) {
  const ChipTarget chip = target(family);
  const bool onlyChanged = fast && !erase;
  if (onlyChanged) MakeDiff(pageBytes(family));
  std::vector<std::size_t> pages = allIndices(pageCount(chip));
  if (onlyChanged) std::erase_if(pages, [this](std::size_t page) { return PageDirty(page) == 0; });
  const auto& image = erase ? erasedImage() : images_.EditImage;
  std::size_t reached = 0;  // pages a fast write skips count as done: the bar tells the place
  const TransferResult result =
      writePages(channel, chip, image, pages, timeouts_.page,
                 [this, &reached](std::size_t page, std::span<const std::uint8_t> data) {
                   // The chip now holds this page: a later fast write compares against it.
                   const auto address = static_cast<std::ptrdiff_t>(page * data.size());
                   std::ranges::copy(data, images_.ChipImage.begin() + address);
                   const std::size_t end = (page + 1) * data.size();
                   host_.advance(end - reached);
                   reached = end;
                   host_.processEvents();
                   return !host_.stopRequested();
                 });
  if (result.failure) host_.tell(result.failure->verdict);
  if (!result.complete()) return false;
  images_.chipImageKnown = true;  // every page not sent was already known to match
  return true;
}

void ChipOperations::MakeDiff(std::size_t pageSize) {
  std::ranges::fill(images_.PageDirtyMap, 0);
  const std::size_t inUse = std::min(capacity(), images_.PageDirtyMap.size() * pageSize);
  const std::vector<std::size_t> dirty =
      images_.chipImageKnown ? differingPages(std::span(images_.ChipImage).first(inUse),
                                              std::span(images_.EditImage).first(inUse), pageSize)
                             : allIndices(inUse / pageSize);
  for (const std::size_t page : dirty) images_.PageDirtyMap[page] = 1;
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

}  // namespace chip
