// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "answers/answer_oracle.h"

namespace fuzz {

namespace {

// Works out the expected verdict and decoded values of a programmer answer from fixed byte
// positions in the report. expectedFailure combines the marker and copy tests with the byte count
// and, for writes, the code sent. The decoding functions check nothing themselves and read
// whatever their bytes hold. No state is kept between calls.
bool hasMarkers(const chip::ProgrammerReport& answer) {
  return answer[2] == 0xAA && answer[3] == 0x55;
}

// Bytes 1 to 9 are repeated at 11 to 19; byte 10 is not compared.
bool copiesMatch(const chip::ProgrammerReport& answer) {
  for (int i = 1; i <= 9; ++i)
    if (answer[i] != answer[i + 10]) return false;
  return true;
}

}  // namespace

std::optional<chip::Verdict> expectedFailure(AnswerKind kind, const chip::ProgrammerReport& answer,
                                             int bytesRead, std::uint8_t codeSent) {
  using chip::Verdict;
  const auto failsUnless = [](bool passes, Verdict verdict) {
    return passes ? std::nullopt : std::optional(verdict);
  };
  // Only a positive count is an answer; the channel turns errors into 0, never less.
  if (bytesRead <= 0) return Verdict::noAnswer;
  switch (kind) {
    case AnswerKind::read:
      return failsUnless(hasMarkers(answer), Verdict::badReadAnswer);
    case AnswerKind::write:
      // A write must echo the code sent and carry both markers; either miss gives the same
      // verdict.
      return failsUnless(answer[1] == codeSent && hasMarkers(answer), Verdict::pageNotWritten);
    case AnswerKind::checksum:
      return failsUnless(copiesMatch(answer), Verdict::copiesDiffer);
    case AnswerKind::blankCheck:
      // The copies come before the status, so an answer failing both is reported as copiesDiffer.
      if (!copiesMatch(answer)) return Verdict::copiesDiffer;
      return failsUnless(answer[1] == 0x55 || answer[1] == 0xAA, Verdict::badStatus);
  }
  return Verdict::answered;  // no such kind: never a match for a real failure
}

std::string paddedHex(std::uint32_t value, unsigned digits) {
  std::string text;
  // The loop runs at least once, so zero gives "0" and not an empty text.
  do {
    text.insert(text.begin(), "0123456789ABCDEF"[value % 16]);
    value /= 16;
  } while (value != 0);
  if (text.size() < digits) text.insert(0, digits - text.size(), '0');
  return text;
}

chip::BlankCheckRecord expectedBlankCheck(const chip::ProgrammerReport& answer) {
  // Bytes 6 and 7 holding 12 and 34 give 0x1234.
  return {.status = answer[1],
          .address = static_cast<std::uint16_t>(answer[6] * 256u + answer[7]),  // high first
          .value = answer[9]};
}

chip::ChecksumComparison expectedChecksums(const chip::ProgrammerReport& answer,
                                           std::uint32_t imageChecksum) {
  // Bytes 6 to 8 holding 34, 12 and 01 give 0x011234, the opposite order to the blank check's
  // address.
  return {.chipChecksum = answer[6] + answer[7] * 256u + answer[8] * 65536u,  // low byte first
          .imageChecksum = imageChecksum};
}

}  // namespace fuzz
