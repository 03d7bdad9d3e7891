// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "operations/operation_model.h"

#include <algorithm>

#include "answers/answer_oracle.h"

namespace fuzz {

namespace {

// Indexed by Setup::chipIndex, as is chip::chipCatalogue in the bench, so both must keep the same
// order. Indices 0 to 3, up to 2048 bytes, are the small chips.
constexpr std::size_t capacities[] = {256, 512, 1024, 2048, 4096, 8192, 16384, 32768, 65536};

std::string hexDump(const chip::ProgrammerReport& report) {
  std::string text;
  for (std::uint8_t value : report) text += paddedHex(value, 2) + ' ';
  return text;
}

// The window's event pumping: true when the window closes in it.
bool pumpEvents(Expected& expected, const OperationScript& script) {
  // Counted before the comparison, as the host does. An unplug at an event is not modelled: a
  // running operation is expected to carry on, and the next one to do nothing.
  ++expected.events;
  return expected.events == script.stopAtEvent;
}

}  // namespace

// What lasts for one operation only; the images live in the model's world and pass on to the next.
// Script and exchanges are references and must outlive the run.
struct OperationModel::Run {
  Run(const OperationScript& script, std::span<const Exchange> exchanges)
      : script(script), exchanges(exchanges) {}

  const OperationScript& script;
  std::span<const Exchange> exchanges;
  Expected expected;
  // Each answer replaces it, so bytes that the next request does not set still hold the previous
  // answer and are compared too.
  chip::ProgrammerReport buffer{};  // one per operation, cleared once
  AnswerKind kind = AnswerKind::read;
  std::uint8_t code = 0;
  bool stopped = false;
};

// The select byte starts at 0xA0 and takes one bit for each address pin: with both pins set it is
// 0xA0 | 0x02 | 0x04 = 0xA6.
OperationModel::OperationModel(const Setup& setup)
    : world(setup.world),
      capacity_(capacities[setup.chipIndex]),
      small_(setup.chipIndex < 4),
      select_(static_cast<std::uint8_t>(0xA0 | (setup.a0 ? 0x02 : 0) | (setup.a1 ? 0x04 : 0))) {}

// The world is changed in place, so scripts must be run in the order the real operations ran.
Expected OperationModel::run(const OperationScript& script, std::span<const Exchange> exchanges) {
  Run run(script, exchanges);
  switch (script.kind) {
    case OpKind::read:
      read(run);
      break;
    case OpKind::write:
    case OpKind::fastWrite:
    case OpKind::erase:
      write(run, script.kind == OpKind::erase, script.kind == OpKind::fastWrite);
      break;
    case OpKind::blankCheck:
    case OpKind::checksum:
      wholeChip(run, script.kind == OpKind::blankCheck);
      break;
  }
  return run.expected;
}

// Sends the request the model built, takes the answer the real operation got, and judges it.
bool OperationModel::exchange(Run& run) {
  Expected& expected = run.expected;
  // The real operation stopped earlier than the model: note it and end the run rather than read
  // past the span.
  if (expected.exchanges >= run.exchanges.size()) {
    if (expected.mismatch.empty()) expected.mismatch = "a request was not sent";
    return false;
  }
  const Exchange& sent = run.exchanges[expected.exchanges++];
  // Only the first mismatch is kept, as later ones may merely follow from it. The index is one
  // less because the count has already moved on.
  if (sent.request != run.buffer && expected.mismatch.empty())
    expected.mismatch = "request " + std::to_string(expected.exchanges - 1) + "\n  sent " +
                        hexDump(sent.request) + "\n  want " + hexDump(run.buffer);
  // Taken even after a mismatch or a failed exchange, so that the model goes on from the same
  // bytes as the operation.
  run.buffer = sent.after;
  const auto failure = expectedFailure(run.kind, run.buffer, sent.bytesRead, run.code);
  if (!failure) return true;
  expected.reports.emplace_back(*failure);
  return false;
}

// Bytes 1-4 of a read or write: small chips carry the 256-byte block in the select byte.
void OperationModel::setAddressed(Run& run, std::uint8_t code, unsigned address) const {
  run.code = code;
  run.buffer[1] = code;
  // Address 0x345 on a small chip with both pins low gives 0xA0 | 3 << 1 = 0xA6, then 0 and 0x45.
  // On a large chip 0x1234 leaves the select byte alone and gives 0x12 and 0x34.
  run.buffer[2] = small_ ? static_cast<std::uint8_t>(select_ | (address >> 8) << 1) : select_;
  run.buffer[3] = small_ ? 0 : static_cast<std::uint8_t>(address >> 8);
  run.buffer[4] = static_cast<std::uint8_t>(address & 0xFF);
}

void OperationModel::read(Run& run) {
  // Without a device nothing is expected at all: no open, no bar, no report.
  if (!run.script.active) return;
  Expected& expected = run.expected;
  expected.opens = 1;
  const std::size_t blocks = capacity_ / 32;
  expected.barMaximum = static_cast<int>(blocks);
  run.kind = AnswerKind::read;
  for (std::size_t block = 0; block < blocks; ++block) {
    const std::size_t address = block * 32;
    setAddressed(run, small_ ? 0xD1 : 0xD0, static_cast<unsigned>(address));
    if (!exchange(run)) return;
    // Stored block by block, so a read that fails or is stopped keeps the blocks it already got in
    // both images.
    std::copy_n(run.buffer.begin() + 11, 32, world.edit.begin() + address);
    std::copy_n(run.buffer.begin() + 11, 32, world.chipImage.begin() + address);
    const bool stop = pumpEvents(expected, run.script);
    expected.positions.push_back(static_cast<int>(block));
    // A stop in the events after the last block also leaves readResult false.
    if (stop) return;
  }
  expected.readResult = true;
}

void OperationModel::write(Run& run, bool erase, bool fast) {
  if (!run.script.active) return;
  Expected& expected = run.expected;
  expected.pulls = 1;  // what the view shows is what is written
  // Done before the question, so a refused write or erase still leaves the edit image equal to the
  // view up to the capacity.
  std::copy_n(world.view.begin(), capacity_, world.edit.begin());
  expected.questions.push_back(erase ? chip::Question::eraseChip : chip::Question::writeChip);
  if (!run.script.yes || run.script.unplugWhileAsking || run.script.stopWhileAsking) return;
  expected.opens = 1;
  const std::size_t pageSize = small_ ? 8 : 32;
  const std::size_t pages = capacity_ / pageSize;
  expected.barMaximum = static_cast<int>(pages);
  // Reached only after the confirmation, so a refused fast write keeps the old dirty map, as do
  // full writes and erases.
  if (fast && !erase) markDirtyPages();
  run.kind = AnswerKind::write;
  for (std::size_t page = 0; page < pages; ++page) {
    // A skipped page sends nothing, moves no bar and pumps no events.
    if (fast && !erase && world.dirty[page] == 0) continue;
    if (!sendPage(run, page, erase)) return;
  }
  // Expected only when every page due was confirmed and no stop came, not even after the last one.
  expected.fills = 1;
  std::copy_n(world.edit.begin(), capacity_, world.view.begin());
}

bool OperationModel::sendPage(Run& run, std::size_t page, bool erase) {
  const std::size_t pageSize = small_ ? 8 : 32;
  const std::size_t address = page * pageSize;
  setAddressed(run, small_ ? 0xDC : 0xDF, static_cast<unsigned>(address));
  // A small chip's page fills bytes 11 to 18; what follows stays from the last answer.
  for (std::size_t k = 0; k < pageSize; ++k)
    run.buffer[11 + k] = erase ? 0xFF : world.edit[address + k];
  // Copied now because exchange() overwrites the buffer with the answer.
  const auto data =
      std::vector<std::uint8_t>(run.buffer.begin() + 11, run.buffer.begin() + 11 + pageSize);
  if (!exchange(run)) return false;
  // A confirmed page is what the chip holds now.
  std::copy(data.begin(), data.end(), world.chipImage.begin() + address);
  run.expected.positions.push_back(static_cast<int>(page));
  return !pumpEvents(run.expected, run.script);
}

void OperationModel::markDirtyPages() {
  const std::size_t pageSize = small_ ? 8 : 32;
  // The whole map is cleared, but marks are set within the capacity only. With 8-byte pages, a
  // difference at byte 13 marks page 1. Marks stay after the pages are written.
  std::ranges::fill(world.dirty, 0);
  for (std::size_t page = 0; page < capacity_ / pageSize; ++page)
    for (std::size_t k = 0; k < pageSize; ++k)
      if (world.edit[page * pageSize + k] != world.chipImage[page * pageSize + k])
        world.dirty[page] = 1;
}

// Leaves barMaximum at -1 and pumps no events: a single request covers the chip.
void OperationModel::wholeChip(Run& run, bool blankCheck) {
  if (!run.script.active) return;
  Expected& expected = run.expected;
  expected.wholeChipTimeout = true;
  std::uint32_t imageSum = 0;
  // Sums the edit image without pulling the view first. The largest sum, 65536 * 255, fits in 32
  // bits.
  for (std::size_t i = 0; i < capacity_; ++i) imageSum += world.edit[i];
  expected.opens = 1;
  run.kind = blankCheck ? AnswerKind::blankCheck : AnswerKind::checksum;
  run.code = blankCheck ? (small_ ? 0xE3 : 0xE2) : (small_ ? 0xE1 : 0xE0);
  run.buffer[1] = run.code;
  run.buffer[2] = select_;
  // The capacity is sent as 16 bits: 256 gives 0x01 0x00, while 65536 wraps to 0x00 0x00.
  run.buffer[3] = static_cast<std::uint8_t>((capacity_ >> 8) & 0xFF);
  run.buffer[4] = static_cast<std::uint8_t>(capacity_ & 0xFF);
  if (!exchange(run)) return;
  if (blankCheck)
    expected.reports.emplace_back(expectedBlankCheck(run.buffer));
  else
    expected.reports.emplace_back(expectedChecksums(run.buffer, imageSum));
}

}  // namespace fuzz
