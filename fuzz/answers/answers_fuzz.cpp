// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Judges one programmer answer of a fuzzed kind and byte count, and decodes it, against an
// oracle that reads the report layout on its own.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "answers/answer_oracle.h"
#include "chip/programmer_answers.h"
#include "chip/record_messages.h"
#include "support/fuzz_check.h"
#include "support/fuzz_input.h"

namespace {

using fuzz::AnswerKind;

chip::Verdict judge(AnswerKind kind, const chip::ProgrammerReport& answer, int bytesRead,
                    std::uint8_t codeSent) {
  switch (kind) {
    case AnswerKind::read:
      return chip::judgeReadAnswer(answer, bytesRead);
    case AnswerKind::write:
      return chip::judgeWriteAnswer(answer, bytesRead, codeSent);
    case AnswerKind::blankCheck:
      return chip::judgeBlankCheckAnswer(answer, bytesRead);
    case AnswerKind::checksum:
      return chip::judgeChecksumAnswer(answer, bytesRead);
  }
  return chip::Verdict::answered;
}

void checkVerdict(AnswerKind kind, const chip::ProgrammerReport& answer, int bytesRead,
                  std::uint8_t codeSent) {
  const chip::ProgrammerReport before = answer;
  const chip::Verdict verdict = judge(kind, answer, bytesRead, codeSent);
  const std::string_view expected = fuzz::expectedFailure(kind, answer, bytesRead, codeSent);
  FUZZ_CHECK((verdict == chip::Verdict::answered) == expected.empty());
  FUZZ_CHECK(chip::verdictText(verdict) == expected);
  FUZZ_CHECK(answer == before);
}

void checkDecoding(const chip::ProgrammerReport& answer, std::uint32_t imageChecksum) {
  const auto data = chip::readAnswerData(answer);
  FUZZ_CHECK(data.size() == 32);
  FUZZ_CHECK(std::equal(data.begin(), data.end(), answer.begin() + 11));

  const chip::BlankCheckRecord record = chip::decodeBlankCheck(answer);
  FUZZ_CHECK(record.status == answer[1]);
  FUZZ_CHECK(record.address == answer[6] * 256 + answer[7]);
  FUZZ_CHECK(record.value == answer[9]);
  if (answer[1] == 0x55 || answer[1] == 0xAA)
    FUZZ_CHECK(chip::blankCheckMessage(record) == fuzz::expectedBlankCheckMessage(answer));

  const std::uint32_t chipSum = chip::decodeChecksum(answer);
  FUZZ_CHECK(chipSum == answer[6] + answer[7] * 256u + answer[8] * 65536u);
  FUZZ_CHECK(chip::checksumMessage(chipSum, imageChecksum) ==
             fuzz::expectedChecksumMessage(answer, imageChecksum));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzInput input(data, size);
  const auto kind = static_cast<AnswerKind>(input.below(4));
  const int bytesRead = static_cast<std::int8_t>(input.byte());  // zero and below too
  const std::uint8_t codeSent = input.byte();
  // An image sum is at most 65536 * 255.
  const std::uint32_t imageChecksum = (input.byte() * 65536u + input.word()) % (0xFF0000u + 1);
  chip::ProgrammerReport answer{};
  input.fill(answer);

  checkVerdict(kind, answer, bytesRead, codeSent);
  checkDecoding(answer, imageChecksum);
  return 0;
}
