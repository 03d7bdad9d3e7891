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
#include "support/fuzz_check.h"
#include "support/fuzz_input.h"

namespace {

using fuzz::AnswerKind;

// Sends the answer to the judging function of its kind. Only a write needs `codeSent`; the other
// kinds ignore it.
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

// Compares the verdict with the oracle's for the same input.
void checkVerdict(AnswerKind kind, const chip::ProgrammerReport& answer, int bytesRead,
                  std::uint8_t codeSent) {
  // Kept so that the last check can show that judging left the report as it was.
  const chip::ProgrammerReport before = answer;
  const chip::Verdict verdict = judge(kind, answer, bytesRead, codeSent);
  const auto expected = fuzz::expectedFailure(kind, answer, bytesRead, codeSent);
  // The oracle returns nothing for a pass, where the judge returns `answered`; value_or brings
  // both to one form.
  FUZZ_CHECK(verdict == expected.value_or(chip::Verdict::answered));
  FUZZ_CHECK(answer == before);
}

// Runs on every report, whatever its verdict, so decoding must also agree with the oracle on
// answers that were refused.
void checkDecoding(const chip::ProgrammerReport& answer, std::uint32_t imageChecksum) {
  const auto data = chip::readAnswerData(answer);
  // The size comes first, because std::equal takes its length from `data` alone. The 32 bytes are
  // report bytes 11 to 42.
  FUZZ_CHECK(data.size() == 32);
  FUZZ_CHECK(std::equal(data.begin(), data.end(), answer.begin() + 11));

  FUZZ_CHECK(chip::decodeBlankCheck(answer) == fuzz::expectedBlankCheck(answer));
  const chip::ChecksumComparison sums{chip::decodeChecksum(answer), imageChecksum};
  FUZZ_CHECK(sums == fuzz::expectedChecksums(answer, imageChecksum));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzInput input(data, size);
  // One number for each AnswerKind; a new kind needs a higher bound here and a case in both judge
  // and expectedFailure.
  const auto kind = static_cast<AnswerKind>(input.below(4));
  // The signed cast turns byte values from 128 up into negative counts: 0xFF becomes -1.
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
