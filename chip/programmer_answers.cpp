// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "programmer_answers.h"

#include <algorithm>

#include "report_protocol.h"

namespace chip {

namespace {

// Judges raw answers by fixed byte positions and decodes their contents. Each judgement first
// rules out an exchange that returned nothing; read and write answers are then tested by two
// marker bytes, blank check and checksum answers by comparing a record with its copy. The decoders
// test nothing themselves, so call them only after the matching judgement gave answered.
constexpr std::uint8_t firstMarker = 0xAA;
constexpr std::uint8_t secondMarker = 0x55;
constexpr std::size_t recordFirst = 1;
constexpr std::size_t recordBytes = 9;
// Bytes 1 to 9 are compared with bytes 11 to 19; byte 10 lies between them and is not compared.
constexpr std::size_t copyDistance = 10;  // the record's copy starts at byte 11

bool markersRight(const ProgrammerReport& answer) {
  return answer[2] == firstMarker && answer[3] == secondMarker;
}

bool copiesAgree(const ProgrammerReport& answer) {
  const auto record = std::span(answer).subspan(recordFirst, recordBytes);
  const auto copy = std::span(answer).subspan(recordFirst + copyDistance, recordBytes);
  return std::ranges::equal(record, copy);
}

}  // namespace

Verdict judgeReadAnswer(const ProgrammerReport& answer, int bytesRead) {
  if (bytesRead <= 0) return Verdict::noAnswer;
  return markersRight(answer) ? Verdict::answered : Verdict::badReadAnswer;
}

Verdict judgeWriteAnswer(const ProgrammerReport& answer, int bytesRead, std::uint8_t codeSent) {
  if (bytesRead <= 0) return Verdict::noAnswer;
  return answer[1] == codeSent && markersRight(answer) ? Verdict::answered
                                                       : Verdict::pageNotWritten;
}

Verdict judgeChecksumAnswer(const ProgrammerReport& answer, int bytesRead) {
  if (bytesRead <= 0) return Verdict::noAnswer;
  return copiesAgree(answer) ? Verdict::answered : Verdict::copiesDiffer;
}

Verdict judgeBlankCheckAnswer(const ProgrammerReport& answer, int bytesRead) {
  // The copies are compared first, so the status is looked at only in a record that agrees with
  // its copy.
  const Verdict record = judgeChecksumAnswer(answer, bytesRead);
  if (record != Verdict::answered) return record;
  const std::uint8_t status = answer[1];
  return status == blankStatus || status == notBlankStatus ? Verdict::answered : Verdict::badStatus;
}

std::span<const std::uint8_t> readAnswerData(const ProgrammerReport& answer) {
  return std::span(answer).subspan(dataOffset, blockBytes);
}

BlankCheckRecord decodeBlankCheck(const ProgrammerReport& answer) {
  // The address comes high byte first, unlike the checksum: 0x01 and 0x20 give 0x0120.
  return {.status = answer[1],
          .address = static_cast<std::uint16_t>(answer[6] << 8 | answer[7]),
          .value = answer[9]};
}

std::uint32_t decodeChecksum(const ProgrammerReport& answer) {
  // Bytes 0x34, 0x12 and 0x01 give 0x011234; the top 8 bits of the result stay zero.
  return static_cast<std::uint32_t>(answer[6]) | static_cast<std::uint32_t>(answer[7]) << 8 |
         static_cast<std::uint32_t>(answer[8]) << 16;
}

}  // namespace chip
