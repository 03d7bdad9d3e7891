// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chip_operations.h"

#include <algorithm>
#include <array>

#include "checksum.h"
#include "chip_transfers.h"
#include "confirmed_reads.h"
#include "programmer_answers.h"
#include "report_protocol.h"
#include "verified_write.h"

namespace chip {

namespace {

// The host as the engine's progress: the window's events run after each step, as they do
// between the exchanges of every operation.
class PumpingProgress final : public Progress {
 public:
  explicit PumpingProgress(OperationHost& host) : host_(host) {}

  void begin(Phase phase, std::size_t totalBytes) override { host_.begin(phase, totalBytes); }
  void advance(std::size_t bytes) override {
    host_.processEvents();
    host_.advance(bytes);
  }
  void rewind() override { host_.rewind(); }
  void end() override { host_.end(); }
  [[nodiscard]] bool stopRequested() const override { return host_.stopRequested(); }

 private:
  OperationHost& host_;
};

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
  host_.begin(Phase::read, capacity());
  const bool complete = readBlocks(*channel, family);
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
    host_.begin(Phase::write, capacity());
    const std::vector<std::size_t> pages = pagesToSend(family, erase, fast);
    const auto image =
        std::span<const std::uint8_t>(erase ? erasedImage() : images_.EditImage).first(capacity());
    const std::vector<std::size_t> known = knownPages(family);  // before the write forgets any
    if (sendPages(*channel, family, image, pages) &&
        (writeCheck_ == WriteCheck::answersOnly ||
         holdsWhatWasSent(*channel, family, image, pages, known)))
      host_.FillBuffer();
  }  // the device closes here
  host_.rewind();
  host_.end();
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
  std::size_t reached = 0;  // pages a fast write skips count as done: the bar tells the place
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
                   const std::size_t end = address + data.size();
                   host_.advance(end - reached);
                   reached = end;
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

// The pages whose bytes ChipImage knows, ascending.
std::vector<std::size_t> ChipOperations::knownPages(std::uint8_t family) const {
  const std::size_t size = pageBytes(family);
  std::vector<std::size_t> pages;
  for (std::size_t page = 0; page < capacity() / size; ++page) {
    bool known = true;
    for (std::size_t address = page * size; known && address < (page + 1) * size; ++address)
      known = !images_.chipUnknown.test(address);
    if (known) pages.push_back(page);
  }
  return pages;
}

// Reads back the pages sent, each difference confirmed by two reads. ChipImage takes what they
// hold only once the whole read-back has come, so a failed one leaves them unknown.
bool ChipOperations::holdsWhatWasSent(ReportChannel& channel, std::uint8_t family,
                                      std::span<const std::uint8_t> image,
                                      std::span<const std::size_t> pages,
                                      std::span<const std::size_t> known) {
  if (pages.empty()) return true;
  PumpingProgress progress(host_);
  const auto before = std::span<const std::uint8_t>(images_.ChipImage).first(capacity());
  const PageProof proof =
      provePages(channel, target(family), image, before, known, pages, pages, timeouts_, progress);
  if (proof.failure.any()) {
    tellFailure(proof.failure);
    return false;
  }
  const std::size_t size = pageBytes(family);
  for (const std::size_t page : pages)
    learnChipBytes(images_, page * size, std::span(proof.readBack).subspan(page * size, size));
  if (proof.differing.empty()) return true;
  host_.tell(WrittenPagesNotHeld{.pagesWritten = pages.size(),
                                 .pagesNotHeld = proof.differing.size(),
                                 .firstAddress = proof.differences.front().address,
                                 .noPageTook = proof.noWriteTook});
  return false;
}

// An exchange that failed is told by its verdict; reads of a block that never agree are a read
// that cannot be trusted. A stop asked for by the user is told nothing.
void ChipOperations::tellFailure(const EngineFailure& failure) {
  if (failure.exchange)
    host_.tell(failure.exchange->verdict);
  else if (failure.disagreeingBlock)
    host_.tell(Verdict::badReadAnswer);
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
  PumpingProgress progress(host_);
  const auto image = std::span<const std::uint8_t>(images_.EditImage).first(capacity());
  const ChipComparison comparison =
      verifyWholeChip(*channel, target(images_.ChipFamily), image, timeouts_, progress);
  channel.reset();  // closes the device
  host_.end();
  host_.rewind();
  if (comparison.reads.failure.any()) {
    tellFailure(comparison.reads.failure);
    return std::nullopt;
  }
  std::vector<std::size_t> differing;
  for (const ByteDifference& difference : comparison.differences)
    differing.push_back(difference.address);
  return differing;
}

}  // namespace chip
