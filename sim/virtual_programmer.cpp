// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "virtual_programmer.h"

#include <algorithm>
#include <utility>

namespace sim {

// Turns one request at a time into an outcome, bending it by the faults a test has queued.
// exchange() takes the next number and logs the request, then lostDelivery() may end it
// unanswered. Otherwise the firmware runs the request, or a bare acknowledgement stands in for it,
// before corrupt() alters the answer's bytes and shape() its length and lateness. These steps
// share one fault list and match it by that same number through hits(), so the number is taken
// once, up front.
void VirtualProgrammer::addFault(Fault fault) {
  const bool once = fault.kind == FaultKind::Unplug || fault.kind == FaultKind::NeverAnswers;
  // Pinned now to the number the next exchange gets; left empty, hits() would match it on every
  // later exchange too.
  if (once && !fault.atExchange) fault.atExchange = exchangeCount_;
  faults_.push_back(fault);
}

void VirtualProgrammer::clearFaults() {
  faults_.clear();
  // A hang outlives the fault that began it, so emptying the list alone would leave the programmer
  // silent.
  hung_ = false;
}

namespace {

// A well-mixed number from a seed and an exchange: the same run garbles the same answers.
std::uint64_t mixed(std::uint64_t seed, std::uint64_t index) {
  // The + 1 keeps seed 0 at exchange 0 from starting at zero, which the steps below would leave
  // zero.
  std::uint64_t z = seed + 0x9E3779B97F4A7C15 * (index + 1);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
  return z ^ (z >> 31);
}

void garble(chip::ProgrammerReport& answer, const Fault& fault, std::size_t index) {
  const bool read = answer[1] == request::readLarge || answer[1] == request::readSmall;
  // One draw decides everything, from separate bits: with oneIn 8, draw 0x30508 is divisible by 8,
  // so this read is hit; 0x305 % 32 picks data byte 5, and 3 % 8 picks bit 3.
  const std::uint64_t draw = mixed(fault.seed, index);
  if (!read || fault.oneIn == 0 || draw % fault.oneIn != 0) return;
  constexpr std::size_t readBytes = 32;
  const auto bit = static_cast<std::uint8_t>(1U << ((draw >> 16) % 8));
  answer[dataOffset + (draw >> 8) % readBytes] ^= bit;
}

}  // namespace

bool VirtualProgrammer::hits(const Fault& fault, std::size_t index) const {
  return !fault.atExchange || *fault.atExchange == index;
}

// A request that gets no answer at all, and why; none when the programmer answers.
std::optional<Delivery> VirtualProgrammer::lostDelivery(std::size_t index) {
  for (const Fault& fault : faults_) {
    if (!hits(fault, index)) continue;
    if (fault.kind == FaultKind::FailedWrite) return Delivery::WriteFailed;
    if (fault.kind == FaultKind::Unplug) return Delivery::Unplug;
    // No return here: a FailedWrite or Unplug further down the list still decides this exchange,
    // and a hang outranks NoAnswer.
    if (fault.kind == FaultKind::NeverAnswers) hung_ = true;
  }
  if (hung_) return Delivery::Hang;
  const bool dropped = std::ranges::any_of(faults_, [&](const Fault& fault) {
    return fault.kind == FaultKind::NoAnswer && hits(fault, index);
  });
  if (dropped) return Delivery::Dropped;
  return std::nullopt;
}

void VirtualProgrammer::corrupt(chip::ProgrammerReport& answer, std::size_t index) const {
  for (const Fault& fault : faults_) {
    if (!hits(fault, index)) continue;
    switch (fault.kind) {
      case FaultKind::WrongMarkers:
        answer[2] = answerMarkerSecond;
        answer[3] = answerMarkerFirst;
        break;
      case FaultKind::DifferingCopies: {
        // Clamped so the flip stays inside the copy; the record itself is untouched, which makes
        // the two differ.
        const std::size_t byte = std::clamp<std::size_t>(fault.recordByte, 1, recordBytes);
        answer[recordCopyOffset + byte - 1] ^= 0x01;
        break;
      }
      case FaultKind::BadStatus:
        // Both places get the status, so it doesn't show up as differing copies.
        answer[recordOffset] = fault.status;
        answer[recordCopyOffset] = fault.status;
        break;
      case FaultKind::OtherCode:
        answer[1] ^= 0x01;
        break;
      case FaultKind::GarbledRead:
        garble(answer, fault, index);
        break;
      default:
        break;
    }
  }
}

// How the answer travels back: cut short, or too late for the read that waits for it.
void VirtualProgrammer::shape(Outcome& outcome, std::size_t index) const {
  for (const Fault& fault : faults_) {
    if (!hits(fault, index)) continue;
    // The upper bound is the length left so far, so the shortest of several cuts wins: 3 and then
    // 10 stays 3, and 0 becomes 1.
    if (fault.kind == FaultKind::ShortAnswer)
      outcome.answerBytes = std::clamp<std::size_t>(fault.answerBytes, 1, outcome.answerBytes);
    if (fault.kind == FaultKind::LateAnswer) outcome.late = true;
  }
}

// What reaches the chip: a lost write changes the data, not the answer.
chip::ProgrammerReport VirtualProgrammer::spoilWrite(const chip::ProgrammerReport& request,
                                                     std::size_t index) const {
  chip::ProgrammerReport sent = request;
  const bool write = request[1] == request::writeLarge || request[1] == request::writeSmall;
  const bool lost = std::ranges::any_of(faults_, [&](const Fault& fault) {
    return fault.kind == FaultKind::LosesWrite && hits(fault, index);
  });
  // A complement never equals its byte (0x12 becomes 0xED). Several such faults still invert it
  // once; the caller's request stays as logged.
  if (write && lost) sent[dataOffset] = static_cast<std::uint8_t>(~sent[dataOffset]);
  return sent;
}

bool VirtualProgrammer::writeProtected(const chip::ProgrammerReport& request,
                                       std::size_t index) const {
  const bool write = request[1] == request::writeLarge || request[1] == request::writeSmall;
  return write && std::ranges::any_of(faults_, [&](const Fault& fault) {
           return fault.kind == FaultKind::WriteProtected && hits(fault, index);
         });
}

namespace {

// A protected chip acknowledges every byte as usual, so the firmware confirms the page.
FirmwareAnswer acknowledgedOnly(const chip::ProgrammerReport& request) {
  FirmwareAnswer result;
  result.answer[1] = request[1];
  result.answer[2] = answerMarkerFirst;
  result.answer[3] = answerMarkerSecond;
  // Request bytes 3 and 4 come back one place later, since the second marker occupies answer byte
  // 3.
  result.answer[4] = request[3];
  result.answer[5] = request[4];
  return result;
}

}  // namespace

Outcome VirtualProgrammer::exchange(const chip::ProgrammerReport& request) {
  const std::size_t index = exchangeCount_++;
  // Logged before any fault is looked at, so a lost request still appears, without an answer.
  // Nothing below grows the log, which keeps this reference valid.
  LoggedExchange& entry = log_.emplace_back(LoggedExchange{index, request, std::nullopt});
  if (const auto lost = lostDelivery(index)) return Outcome{*lost, {}, {}};

  // The bus keeps a running total, so the difference is this exchange's share: 0 for a
  // write-protected page, which never reaches the bus.
  const std::uint64_t clockedBefore = bus_.clockedBytes();
  FirmwareAnswer handled = writeProtected(request, index)
                               ? acknowledgedOnly(request)
                               : runRequest(bus_, spoilWrite(request, index));
  corrupt(handled.answer, index);
  // The log holds the corrupted answer at full length, even when shape() then cuts it short or
  // makes it late.
  entry.answer = handled.answer;
  const auto latency = timing_.latency(bus_.clockedBytes() - clockedBefore, handled.pageWrites);
  Outcome outcome{Delivery::Answer, handled.answer, latency};
  shape(outcome, index);
  return outcome;
}

}  // namespace sim
