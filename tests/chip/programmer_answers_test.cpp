// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <map>

#include "chip/programmer_answers.h"

namespace {

using chip::ProgrammerReport;
using chip::Verdict;

// Feeds hand-built programmer reports to chip's judge functions and checks the Verdict each
// returns. A table row gives the bytes that matter, the count of bytes read and the verdict
// expected; the shared test body fills a zeroed report from it and goes through judge, which calls
// the function for the row's kind. A separate test decodes one report both as a blank-check record
// and as a checksum.
enum class Kind { read, write, blankCheck, checksum };

struct AnswerCase {
  const char* name;
  Kind kind;
  std::map<std::size_t, std::uint8_t> bytes;  // the rest is zero
  // Passed apart from the bytes: ReadWithNothingRead has both markers right and still expects
  // noAnswer, so a count of 0 outranks the contents.
  int bytesRead;
  Verdict expected;
  friend void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.name; }
};

// A write answer has to carry this code back in byte 1: WriteWithAnotherCode puts 0xDC there, with
// both markers right, and expects pageNotWritten.
constexpr std::uint8_t codeSent = 0xDF;

Verdict judge(Kind kind, const ProgrammerReport& answer, int bytesRead) {
  switch (kind) {
    case Kind::read:
      return chip::judgeReadAnswer(answer, bytesRead);
    case Kind::write:
      return chip::judgeWriteAnswer(answer, bytesRead, codeSent);
    case Kind::blankCheck:
      return chip::judgeBlankCheckAnswer(answer, bytesRead);
    case Kind::checksum:
      return chip::judgeChecksumAnswer(answer, bytesRead);
  }
  // Every enumerator returns inside the switch; this covers a value outside them, as running off
  // the end of the function would be undefined.
  return Verdict::answered;
}

class AnswerVerdict : public testing::TestWithParam<AnswerCase> {};

TEST_P(AnswerVerdict, JudgesOnlyThePositionsOfItsKind) {
  // The braces zero the report, which rows rely on: BlankStatusZero lists no bytes, so its copies
  // agree and the zero status decides.
  ProgrammerReport answer{};
  for (const auto& [position, value] : GetParam().bytes) answer[position] = value;
  EXPECT_EQ(judge(GetParam().kind, answer, GetParam().bytesRead), GetParam().expected);
}

// Blank-check and checksum answers hold their data twice, ten bytes apart: byte 9 is compared with
// 19, byte 8 with 18. Bytes 10 and 20 may differ. A row with both a zero status and a difference
// at byte 5 expects copiesDiffer, so the copies are compared before the status is judged.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, AnswerVerdict,
    testing::Values(
        AnswerCase{"ReadWithMarkersWhateverByte1",
                   Kind::read,
                   {{1, 0x3C}, {2, 0xAA}, {3, 0x55}},
                   64,
                   Verdict::answered},
        AnswerCase{"ReadOfOneByteCountsAsAnswer",
                   Kind::read,
                   {{2, 0xAA}, {3, 0x55}},
                   1,
                   Verdict::answered},
        AnswerCase{"ReadWithSwappedMarkers",
                   Kind::read,
                   {{2, 0x55}, {3, 0xAA}},
                   64,
                   Verdict::badReadAnswer},
        AnswerCase{"ReadWithNothingRead", Kind::read, {{2, 0xAA}, {3, 0x55}}, 0, Verdict::noAnswer},
        AnswerCase{"WriteConfirmed",
                   Kind::write,
                   {{1, codeSent}, {2, 0xAA}, {3, 0x55}},
                   64,
                   Verdict::answered},
        AnswerCase{"WriteWithAnotherCode",
                   Kind::write,
                   {{1, 0xDC}, {2, 0xAA}, {3, 0x55}},
                   64,
                   Verdict::pageNotWritten},
        AnswerCase{"WriteWithoutSecondMarker",
                   Kind::write,
                   {{1, codeSent}, {2, 0xAA}},
                   64,
                   Verdict::pageNotWritten},
        AnswerCase{"WriteWithNothingRead", Kind::write, {}, 0, Verdict::noAnswer},
        AnswerCase{"BlankIgnoresBytes10And20",
                   Kind::blankCheck,
                   {{1, 0x55}, {11, 0x55}, {10, 0x01}, {20, 0x02}},
                   64,
                   Verdict::answered},
        AnswerCase{"NotBlank", Kind::blankCheck, {{1, 0xAA}, {11, 0xAA}}, 64, Verdict::answered},
        AnswerCase{"BlankStatusZero", Kind::blankCheck, {}, 64, Verdict::badStatus},
        AnswerCase{"BlankCopiesDifferAtByte5BeforeStatus",
                   Kind::blankCheck,
                   {{1, 0x00}, {11, 0x00}, {5, 0x01}},
                   64,
                   Verdict::copiesDiffer},
        AnswerCase{"BlankCopiesDifferAtByte9",
                   Kind::blankCheck,
                   {{1, 0x55}, {11, 0x55}, {19, 0x01}},
                   64,
                   Verdict::copiesDiffer},
        AnswerCase{"BlankWithNothingRead",
                   Kind::blankCheck,
                   {{1, 0x55}, {11, 0x55}},
                   0,
                   Verdict::noAnswer},
        AnswerCase{"ChecksumHasNoStatusTest",
                   Kind::checksum,
                   {{6, 0x12}, {16, 0x12}},
                   64,
                   Verdict::answered},
        AnswerCase{"ChecksumCopiesDifferAtByte8",
                   Kind::checksum,
                   {{8, 0x7F}, {18, 0x7E}},
                   64,
                   Verdict::copiesDiffer}),
    [](const auto& info) { return std::string(info.param.name); });

// Both decoders get the same bytes, so a swapped order in either shows. Bytes 6 and 7 give the
// address 0x0080; read the other way it would be 0x8000. The checksum takes bytes 6 to 8 as 0x00 +
// (0x80 << 8) + (0x7F << 16) = 0x7F8000.
TEST(AnswerRecords, BlankCheckAddressIsHighByteFirstAndChecksumLowByteFirst) {
  ProgrammerReport answer{};
  answer[1] = chip::notBlankStatus;
  answer[6] = 0x00;
  answer[7] = 0x80;
  answer[8] = 0x7F;
  answer[9] = 0x3C;
  EXPECT_EQ(chip::decodeChecksum(answer), 0x7F8000u);
  const chip::BlankCheckRecord record = chip::decodeBlankCheck(answer);
  EXPECT_EQ(record.address, 0x0080);
  EXPECT_EQ(record.value, 0x3C);
  EXPECT_EQ(record.status, chip::notBlankStatus);
}

}  // namespace
