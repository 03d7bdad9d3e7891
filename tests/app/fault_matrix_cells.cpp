// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fault_matrix_cells.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <optional>
#include <set>

#include "app/operation_texts.h"
#include "app/operation_words.h"
#include "chip/images.h"
#include "chip/report_protocol.h"

namespace matrix {

namespace {

using sim::FaultKind;

// These are positions in chip::chipCatalogue, so reordering the catalogue would silently change
// which chips the matrix covers.
constexpr std::size_t chip24C02 = 0;
constexpr std::size_t chip24C256 = 7;
constexpr std::array commands{Command::read,  Command::write,      Command::fastWrite,
                              Command::erase, Command::blankCheck, Command::checksum};
// Each kind listed here needs a case in effectOf. The table in name() also has entries for
// NeverAnswers and LateAnswer, which no cell uses.
constexpr std::array faults{FaultKind::NoAnswer,        FaultKind::WrongMarkers,
                            FaultKind::DifferingCopies, FaultKind::BadStatus,
                            FaultKind::Unplug,          FaultKind::OtherCode,
                            FaultKind::ShortAnswer,     FaultKind::FailedWrite};

// Six commands come down to four kinds of answer, since a fault's effect depends on how the answer
// is judged, not on the command that asked for it.
enum class Answer { read, write, blankCheck, checksum };

Answer answerTo(Command command) {
  switch (command) {
    case Command::read:
      return Answer::read;
    case Command::blankCheck:
      return Answer::blankCheck;
    case Command::checksum:
      return Answer::checksum;
    // Write, fast write and erase all send pages and get the same kind of answer back.
    default:
      return Answer::write;
  }
}

// Chip bytes one exchange covers.
std::size_t bytesPerExchange(const chip::ChipType& type, Command command) {
  switch (answerTo(command)) {
    case Answer::read:
      return chip::blockBytes;
    case Answer::write:
      return chip::pageBytes(type.family);
    default:
      // Blank check and checksum cover the whole chip in a single exchange, so for them
      // exchangesOf gives 1.
      return static_cast<std::size_t>(type.capacity);
  }
}

std::size_t exchangesOf(const chip::ChipType& type, Command command) {
  return static_cast<std::size_t>(type.capacity) / bytesPerExchange(type, command);
}

// What a fault makes of one answer, as the program judges it.
struct Effect {
  // Only a view, so it must be given text that outlives the Effect, such as a literal or a
  // constant.
  std::string_view failure;       // the message when the answer fails; empty when it passes
  bool requestCarriedOut = true;  // the programmer did what the request asked
  std::optional<std::size_t> changedDataByte;  // a passing read answer: this byte of the block
  std::optional<std::uint8_t> changedTo;       // becomes this; without it bit 0 flips
};

// carriedOut matters only to page writes: it decides whether the page at the fault has reached the
// chip although its answer was rejected.
Effect fails(std::string_view message, bool carriedOut = true) {
  Effect effect;
  effect.failure = message;
  effect.requestCarriedOut = carriedOut;
  return effect;
}
Effect passes() { return {}; }
Effect changesDataByte(std::size_t byte, std::optional<std::uint8_t> to = std::nullopt) {
  Effect effect;
  effect.changedDataByte = byte;
  effect.changedTo = to;
  return effect;
}

Effect effectOf(FaultKind fault, Answer answer) {
  const bool record = answer == Answer::blankCheck || answer == Answer::checksum;
  switch (fault) {
    case FaultKind::NoAnswer:
    case FaultKind::Unplug:
    case FaultKind::FailedWrite:
      // The request was not carried out, so a page sent in this exchange leaves the chip's bytes
      // as they were.
      return fails(ui::noAnswerText, false);
    case FaultKind::ShortAnswer:  // the bytes it lacks would be the request's own
      return fails(ui::noAnswerText);
    case FaultKind::WrongMarkers:  // in a record the markers' places hold record bytes 2-3
      if (record) return fails(ui::copiesDifferText);
      return fails(answer == Answer::read ? ui::badReadAnswerText : ui::pageNotWrittenText);
    case FaultKind::DifferingCopies:  // answer byte 15: a read's data byte 4
      if (record) return fails(ui::copiesDifferText);
      // A read answer has no second copy to compare, so the flipped bit passes as data. Record
      // bytes count from 1: the copy starts at answer byte 11, so record byte 5 is answer byte 15,
      // and with data starting at 11 too, that is data byte 4.
      if (answer == Answer::read)
        return changesDataByte(sim::recordCopyOffset + flippedRecordByte - 1 - chip::dataOffset);
      return passes();
    case FaultKind::BadStatus:  // answer bytes 1 and 11: a read's data byte 0
      if (answer == Answer::read) return changesDataByte(0, badStatus);
      if (answer == Answer::write) return fails(ui::pageNotWrittenText);
      // Both copies carry the same bad status, so they still agree. The blank check then rejects
      // the status itself, while the checksum comparison does not judge it.
      return answer == Answer::blankCheck ? fails(ui::badStatusText) : passes();
    case FaultKind::OtherCode:  // a record's byte 1 is its status, the copy keeps the true one
      if (record) return fails(ui::copiesDifferText);
      return answer == Answer::write ? fails(ui::pageNotWrittenText) : passes();
    default:
      // No window shows this text, so a fault kind added without a case here makes its cells fail.
      return fails("a fault the matrix does not know");
  }
}

// Copies the half-open range to the same offsets in the target. With begin equal to end, as for a
// fault at exchange 0, nothing is copied.
void copyRange(const Bytes& from, Bytes& to, std::size_t begin, std::size_t end) {
  std::copy(from.begin() + static_cast<std::ptrdiff_t>(begin),
            from.begin() + static_cast<std::ptrdiff_t>(end),
            to.begin() + static_cast<std::ptrdiff_t>(begin));
}

void expectRead(Outcome& out, const Cell& cell, const Effect& effect, const Contents& contents) {
  const std::size_t at = cell.exchange * chip::blockBytes;
  if (!effect.failure.empty()) {
    // Blocks before the fault arrived and stay. For exchange 3 that is bytes 0 to 95; beyond them
    // the edit image keeps the loaded bytes and the chip image stays cleared.
    copyRange(contents.chip, out.editImage, 0, at);
    copyRange(contents.chip, out.chipImage, 0, at);
    return;
  }
  out.editImage = contents.chip;
  if (effect.changedDataByte) {
    std::uint8_t& byte = out.editImage[at + *effect.changedDataByte];
    byte = effect.changedTo.value_or(byte ^ 0x01);
  }
  // Nothing noticed the changed byte, so both images hold it, while the expected chip contents
  // stay true.
  out.chipImage = out.editImage;
  out.saveOffered = true;
}

void expectWrite(Outcome& out, const Cell& cell, const Effect& effect, const Contents& contents) {
  const std::size_t size = contents.chip.size();
  // A fast write is expected to send all pages like a plain one, because no read has made the chip
  // known in these cells.
  const Bytes written =
      cell.command == Command::erase ? Bytes(size, chip::clearedByte) : contents.edit;
  const std::size_t page = bytesPerExchange(cell.type(), cell.command);
  const std::size_t at = cell.exchange * page;
  const bool fails = !effect.failure.empty();
  const std::size_t confirmed = fails ? at : size;
  copyRange(written, out.chip, 0, confirmed);
  // With 32-byte pages and a fault at exchange 2, bytes 0 to 63 are written in any case. Bytes 64
  // to 95 are written too if only the answer was bad, but not if the request was never carried
  // out.
  if (fails && effect.requestCarriedOut) copyRange(written, out.chip, at, at + page);
  if (fails) return;  // an answered page is not known to hold what was sent until read back
  // For the 24C256 this adds 1024 reads to 1024 page writes. The edit image is left as loaded,
  // even by an erase.
  out.requests += size / chip::blockBytes;  // the read-back, after the last page
  out.chipImage = written;
}

std::string recordMessage(const Cell& cell, const Contents& contents) {
  const Bytes& chip = contents.chip;
  if (cell.command == Command::checksum) {
    const auto sum = [](const Bytes& bytes) {
      return std::accumulate(bytes.begin(), bytes.end(), 0u);
    };
    // The mask keeps the chip's sum to 24 bits. The larger chip here can reach at most 32768 * 255
    // = 0x7F8000, so no bits are lost.
    return reportWords(chip::ChecksumComparison{sum(chip) & 0xFFFFFFu, sum(contents.edit)})
        .toStdString();
  }
  // With the bytes from contentsFor this stops at address 0, which holds 0x01; the blank result
  // would need a chip full of 0xFF.
  const auto found = std::ranges::find_if(chip, [](std::uint8_t b) { return b != 0xFF; });
  if (found == chip.end())
    return reportWords(chip::BlankCheckRecord{chip::blankStatus, 0, 0xFF}).toStdString();
  const auto address = static_cast<std::uint16_t>(found - chip.begin());
  return reportWords(chip::BlankCheckRecord{chip::notBlankStatus, address, *found}).toStdString();
}

}  // namespace

std::vector<Cell> cells() {
  std::vector<Cell> all;
  for (const std::size_t chipIndex : {chip24C02, chip24C256}) {
    for (const Command command : commands) {
      const std::size_t n = exchangesOf(chip::chipCatalogue.at(chipIndex), command);
      // The set merges equal positions: a command with one exchange gives just 0, while a 24C256
      // read gives 0, 512 and 1023.
      std::set<std::size_t> exchanges{0, n / 2, n - 1};
      if (chipIndex == chip24C02)
        for (std::size_t k = 0; k < n; ++k) exchanges.insert(k);
      for (const std::size_t k : exchanges)
        for (const FaultKind fault : faults) all.push_back({chipIndex, command, k, fault});
    }
  }
  return all;
}

std::string_view commandItem(Command command) {
  // Indexed by the value of Command, so the order must match that enum. The returned view points
  // at a literal and stays valid after the array is gone.
  constexpr std::array items{"mRead",     "mWriteBuffer", "mFastWrite",
                             "mClearAll", "mIsClear",     "mCompareCS"};
  return items.at(static_cast<std::size_t>(command));
}

std::string name(const Cell& cell) {
  // Indexed by the value of sim::FaultKind, so the order must follow that enum. A resulting name
  // is Chip256_mRead_Exchange3_NoAnswer, and gtest needs each one to be unique.
  constexpr std::array faultNames{"NoAnswer",    "WrongMarkers", "DifferingCopies", "BadStatus",
                                  "Unplug",      "NeverAnswers", "OtherCode",       "ShortAnswer",
                                  "FailedWrite", "LateAnswer"};
  return "Chip" + std::to_string(cell.type().capacity) + "_" +
         std::string(commandItem(cell.command)) + "_Exchange" + std::to_string(cell.exchange) +
         "_" + faultNames.at(static_cast<std::size_t>(cell.fault));
}

Contents contentsFor(const chip::ChipType& type) {
  Contents contents;
  for (std::size_t i = 0; i < static_cast<std::size_t>(type.capacity); ++i) {
    // The remainder is at most 250, so no chip byte equals 0xFF and a written cell is never
    // mistaken for a cleared one. The block term shifts each 256 bytes: byte 0 is 1, byte 256 is
    // 1806 % 251 = 49.
    const auto byte = static_cast<std::uint8_t>((i * 7 + (i >> 8) * 13 + 1) % 251);
    contents.chip.push_back(byte);
    contents.edit.push_back(byte ^ 0x5A);
  }
  return contents;
}

Outcome expect(const Cell& cell, const Contents& contents) {
  const std::size_t size = contents.chip.size();
  // Starts from a command that passes and changes nothing: no message, all exchanges made, the
  // loaded edit image, a cleared chip image and an untouched chip. The helpers below alter only
  // what their command affects.
  Outcome out{{},
              exchangesOf(cell.type(), cell.command),
              contents.edit,
              Bytes(size, chip::clearedByte),
              contents.chip,
              false};
  const Effect effect = effectOf(cell.fault, answerTo(cell.command));
  if (!effect.failure.empty()) {
    out.message = effect.failure;
    // The command stops at the rejected answer. Exchanges count from 0, so a fault at exchange 3
    // means four requests.
    out.requests = cell.exchange + 1;
  }
  switch (answerTo(cell.command)) {
    case Answer::read:
      expectRead(out, cell, effect, contents);
      break;
    case Answer::write:
      expectWrite(out, cell, effect, contents);
      break;
    default:
      if (effect.failure.empty()) out.message = recordMessage(cell, contents);
  }
  return out;
}

}  // namespace matrix
