#include "chip_operations.h"

#include <algorithm>

#include "checksum.h"
#include "operation_texts.h"
#include "programmer_answers.h"
#include "record_messages.h"
#include "report_protocol.h"

namespace chip {

namespace {
constexpr std::array<std::uint8_t, largePageBytes> erasedPage = [] {
  std::array<std::uint8_t, largePageBytes> page{};
  page.fill(clearedByte);
  return page;
}();
}  // namespace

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
  host_.setProgressVisible(true);
  host_.setProgressMaximum(static_cast<int>(capacity() / blockBytes));
  const bool complete = readBlocks(*channel, family);
  if (complete) images_.chipImageKnown = true;
  channel.reset();  // closes the device
  host_.setProgressVisible(false);
  host_.setProgressPosition(0);
  return complete;
}

bool ChipOperations::readBlocks(ReportChannel& channel, std::uint8_t family) {
  const std::size_t blocks = capacity() / blockBytes;
  const std::uint8_t select = deviceSelect();
  ProgrammerReport report{};
  for (std::size_t block = 0; block < blocks; ++block) {
    const std::size_t address = block * blockBytes;
    setReadRequest(report, family, select, static_cast<std::uint16_t>(address));
    const Verdict verdict = judgeReadAnswer(report, channel.exchange(report, timeouts_.page));
    if (verdict != Verdict::answered) {
      host_.showMessage(verdictText(verdict));
      return false;
    }
    storeBlock(address, readAnswerData(report));
    host_.processEvents();
    host_.setProgressPosition(static_cast<int>(block));
    if (host_.stopRequested()) return false;
  }
  host_.setProgressPosition(0);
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
  const bool yes = host_.askYesNo(erase ? eraseQuestionText : writeQuestionText);
  // The question let events run: the programmer may be gone or the window closing. Nothing
  // runs between this test and the open.
  if (yes && host_.DeviceActive() && !host_.stopRequested()) {
    auto channel = host_.openProgrammer();
    host_.setProgressVisible(true);
    host_.setProgressMaximum(static_cast<int>(capacity() / pageBytes(family)));
    if (sendPages(*channel, family, erase, fast)) host_.FillBuffer();
  }  // the device closes here
  host_.setProgressPosition(0);
  host_.setProgressVisible(false);
}

bool ChipOperations::sendPages(ReportChannel& channel, std::uint8_t family, bool erase, bool fast) {
  const std::size_t pages = capacity() / pageBytes(family);
  const std::uint8_t select = deviceSelect();
  ProgrammerReport report{};
  const bool onlyChanged = fast && !erase;
  if (onlyChanged) MakeDiff(pageBytes(family));
  for (std::size_t page = 0; page < pages; ++page) {
    if (onlyChanged && images_.PageDirtyMap[page] == 0) continue;
    if (!sendPage(channel, report, family, select, erase, page)) return false;
    if (host_.stopRequested()) return false;
  }
  images_.chipImageKnown = true;  // every page not sent was already known to match
  return true;
}

bool ChipOperations::sendPage(ReportChannel& channel, ProgrammerReport& report, std::uint8_t family,
                              std::uint8_t select, bool erase, std::size_t page) {
  const std::size_t size = pageBytes(family);
  const std::size_t address = page * size;
  const auto data = erase ? std::span<const std::uint8_t>(erasedPage).first(size)
                          : std::span<const std::uint8_t>(images_.EditImage).subspan(address, size);
  setWriteRequest(report, family, select, static_cast<std::uint16_t>(address), data);
  const int bytesRead = channel.exchange(report, timeouts_.page);
  const Verdict verdict = judgeWriteAnswer(report, bytesRead, writeCode(family));
  if (verdict != Verdict::answered) {
    host_.showMessage(verdictText(verdict));
    return false;
  }
  // The chip now holds this page: a later fast write compares against it.
  std::ranges::copy(data, images_.ChipImage.begin() + static_cast<std::ptrdiff_t>(address));
  host_.setProgressPosition(static_cast<int>(page));
  host_.processEvents();
  return true;
}

void ChipOperations::MakeDiff(std::size_t pageSize) {
  std::ranges::fill(images_.PageDirtyMap, 0);
  const std::size_t pages = std::min(capacity() / pageSize, images_.PageDirtyMap.size());
  for (std::size_t page = 0; page < pages; ++page) {
    const auto offset = static_cast<std::ptrdiff_t>(page * pageSize);
    const auto size = static_cast<std::ptrdiff_t>(pageSize);
    const bool same =
        std::equal(images_.EditImage.begin() + offset, images_.EditImage.begin() + offset + size,
                   images_.ChipImage.begin() + offset);
    images_.PageDirtyMap[page] = same && images_.chipImageKnown ? 0 : 1;
  }
}

// --- blank check and checksum -------------------------------------------------------------

void ChipOperations::uIsClear(std::uint8_t code) {
  if (!host_.DeviceActive()) return;
  auto channel = host_.openProgrammer();
  ProgrammerReport report{};
  setWholeChipRequest(report, code, deviceSelect(), images_.ChipCapacity);
  const int bytesRead = channel->exchange(report, timeouts_.wholeChip);
  const Verdict verdict = judgeBlankCheckAnswer(report, bytesRead);
  if (verdict == Verdict::answered)
    host_.showMessage(blankCheckMessage(decodeBlankCheck(report)));
  else
    host_.showMessage(verdictText(verdict));
}

void ChipOperations::uCompareCS(std::uint8_t code) {
  if (!host_.DeviceActive()) return;
  const std::uint32_t imageSum = ImageChecksum(images_);  // before the device is opened
  auto channel = host_.openProgrammer();
  ProgrammerReport report{};
  setWholeChipRequest(report, code, deviceSelect(), images_.ChipCapacity);
  const int bytesRead = channel->exchange(report, timeouts_.wholeChip);
  const Verdict verdict = judgeChecksumAnswer(report, bytesRead);
  if (verdict == Verdict::answered)
    host_.showMessage(checksumMessage(decodeChecksum(report), imageSum));
  else
    host_.showMessage(verdictText(verdict));
}

}  // namespace chip
