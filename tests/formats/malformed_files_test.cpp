// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Every way a file can be wrong is refused, naming the line a person would have to fix.

#include "formats/image_formats.h"

#include "image_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace formats {
namespace {

// Feeds malformed Intel HEX and S-record texts to parseImage and demands a FormatError with the
// right line and message. Two tables pair a text and a size limit with the expected error, and one
// test body runs over their rows. A row that aims at a later rule, such as an end record holding
// data, still carries a correct checksum, so that the checksum is not what gets it refused. An
// oversized binary, which has no lines, has a test of its own.
struct MalformedCase {
  // Becomes the last part of the test's name, so it must be letters and digits and unique within
  // its table. BadChecksum may stand in both tables because the prefixes Intel and SRecord keep
  // them apart.
  const char* name;
  Format format;
  // A C string ends at its first zero byte, so rows hold text only; the binary test below builds a
  // std::string with a length instead.
  const char* text;
  // Size of the target in bytes, so limit - 1 is the last address allowed. With 0x0C, a 16-byte
  // record at address 0 fails at 0xC, the first byte that does not fit, and the message gives 0xB
  // as the last address. With 0 there is no last address, hence the other wording for an empty
  // image.
  std::uint64_t limit;
  std::size_t line;
  // Columns in it count from 1 with the start mark included: the colon, 8 header digits and 31
  // good data digits put the G of the Intel row at column 41.
  const char* reason;  // a part of the message
};

class MalformedFile : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedFile, IsRefusedNamingTheLine) {
  const MalformedCase& c = GetParam();
  const auto result = parseImage(c.format, testing::bytesOf(c.text), c.limit);
  // Stops here when the text was accepted, because std::get below would throw on the wrong
  // alternative.
  ASSERT_TRUE(std::holds_alternative<FormatError>(result)) << "accepted";
  const auto& error = std::get<FormatError>(result);
  EXPECT_EQ(error.line, c.line) << error.reason;
  // Only a substring is compared, so a row pins the telling part and leaves the rest of the
  // wording free.
  EXPECT_NE(error.reason.find(c.reason), std::string::npos) << error.reason;
}

// 64 KiB, so the last valid address is 0xFFFF. The row that wraps inside its segment uses 0x100000
// instead: its data starts at 0x1FFF8, which this limit would not admit.
constexpr std::uint64_t kChip = 0x10000;

// Line 1 of most Intel cases holds bytes 00…0F at address 0; its S-record twin likewise.
INSTANTIATE_TEST_SUITE_P(
    Intel, MalformedFile,
    ::testing::Values(
        MalformedCase{"BadChecksum", Format::IntelHex,
                      ":020000040000FA\n:10000000000102030405060708090A0B0C0D0E0F79\n:00000001FF",
                      kChip, 2, "checksum 0x79 is wrong"},
        MalformedCase{"BadHexDigit", Format::IntelHex,
                      ":10000000000102030405060708090A0B0C0D0E0G78\n:00000001FF", kChip, 1,
                      "bad hex digit at column 41"},
        MalformedCase{"TruncatedOddLine", Format::IntelHex,
                      ":10000000000102030405060708090A0B0C0D0E0F78\n:100010000001020", kChip, 2,
                      "odd number of hex digits"},
        MalformedCase{"TruncatedEvenLine", Format::IntelHex,
                      ":10000000000102030405060708090A0B0C0D0E0F78\n:1000100010111213\n:00000001FF",
                      kChip, 2, "byte count 0x10 does not match the line's length"},
        MalformedCase{"ShorterThanAnyRecord", Format::IntelHex, ":0000\n:00000001FF", kChip, 1,
                      "record too short"},
        MalformedCase{"UnknownRecordType", Format::IntelHex, ":00000006FA\n:00000001FF", kChip, 1,
                      "unknown record type 0x6"},
        MalformedCase{"OverlappingRecords", Format::IntelHex,
                      ":10000000000102030405060708090A0B0C0D0E0F78\n\n"
                      ":080008000001020304050607D4\n:00000001FF",
                      kChip, 3, "address 0x8 is written twice"},
        MalformedCase{"SameRecordTwiceThroughABaseRecord", Format::IntelHex,
                      ":10000000000102030405060708090A0B0C0D0E0F78\n:020000040000FA\n"
                      ":10000000000102030405060708090A0B0C0D0E0F78\n:00000001FF",
                      kChip, 3, "written twice"},
        MalformedCase{"BeyondTheChip", Format::IntelHex,
                      ":10000000000102030405060708090A0B0C0D0E0F78\n:0800100008090A0B0C0D0E0F8C\n"
                      ":00000001FF",
                      0x10, 2, "address 0x10 is past the last address 0xF"},
        MalformedCase{"PartlyBeyondTheChip", Format::IntelHex,
                      ":10000000000102030405060708090A0B0C0D0E0F78\n:00000001FF", 0x0C, 1,
                      "address 0xC is past the last address 0xB"},
        MalformedCase{"NothingFitsAnEmptyImage", Format::IntelHex, ":0100000000FF\n:00000001FF", 0,
                      1, "address 0x0 is past the end of an empty image"},
        MalformedCase{"AboveTheChipThroughABaseRecord", Format::IntelHex,
                      ":020000040001F9\n:0100000000FF\n:00000001FF", kChip, 2,
                      "address 0x10000 is past the last address 0xFFFF"},
        MalformedCase{"NoEndRecord", Format::IntelHex,
                      ":10000000000102030405060708090A0B0C0D0E0F78\n\n\n", kChip, 2,
                      "no end record"},
        MalformedCase{"EmptyFile", Format::IntelHex, "", kChip, 1, "no end record"},
        MalformedCase{"TextAfterTheEnd", Format::IntelHex,
                      ":00000001FF\n\n:10000000000102030405060708090A0B0C0D0E0F78", kChip, 3,
                      "after the end record"},
        MalformedCase{"NotARecord", Format::IntelHex,
                      ":10000000000102030405060708090A0B0C0D0E0F78\nhello\n:00000001FF", kChip, 2,
                      "must start with ':'"},
        MalformedCase{"EndRecordWithData", Format::IntelHex, ":01000001AA54", kChip, 1,
                      "must hold 0 data bytes"},
        MalformedCase{"BaseRecordOfWrongSize", Format::IntelHex, ":0100000400FB\n:00000001FF",
                      kChip, 1, "must hold 2 data bytes"},
        MalformedCase{"WrapsAroundItsSegment", Format::IntelHex,
                      ":020000021000EC\n:10FFF800000102030405060708090A0B0C0D0E0F81\n:00000001FF",
                      0x100000, 2, "wraps around"}),
    [](const auto& info) { return std::string(info.param.name); });

// The byte count here covers address, data and checksum, so 16 data bytes with a two-byte address
// give 0x13, where Intel HEX counts data alone and gives 0x10. The checksum is the ones'
// complement of the sum's low byte: 0x13 + 0x78 = 0x8B gives 0x74, so 0x75 is refused. Intel HEX
// takes the two's complement: 0x10 + 0x78 = 0x88 gives 0x78. In the count rows, 00010000 must be
// read as 65536 and not cut to its low half, and byte count 06 leaves five bytes of count, one too
// many.
INSTANTIATE_TEST_SUITE_P(
    SRecord, MalformedFile,
    ::testing::Values(
        MalformedCase{"BadChecksum", Format::SRecord,
                      "S0030000FC\nS1130000000102030405060708090A0B0C0D0E0F75\nS9030000FC", kChip,
                      2, "checksum 0x75 is wrong"},
        MalformedCase{"BadHexDigit", Format::SRecord,
                      "S113x000000102030405060708090A0B0C0D0E0F74\nS9030000FC", kChip, 1,
                      "bad hex digit at column 5"},
        MalformedCase{"TruncatedOddLine", Format::SRecord,
                      "S1130000000102030405060708090A0B0C0D0E0F74\nS11300100", kChip, 2,
                      "odd number of hex digits"},
        MalformedCase{"TruncatedEvenLine", Format::SRecord, "S1130000000102030405\nS9030000FC",
                      kChip, 1, "byte count 0x13 does not match the line's length"},
        MalformedCase{"ShorterThanItsAddress", Format::SRecord, "S2030000FC\nS9030000FC", kChip, 1,
                      "record too short"},
        MalformedCase{"ReservedRecordType", Format::SRecord, "S4030000FC\nS9030000FC", kChip, 1,
                      "unknown record type S4"},
        MalformedCase{"OverlappingRecords", Format::SRecord,
                      "S1130000000102030405060708090A0B0C0D0E0F74\nS10B00080001020304050607D0\n"
                      "S9030000FC",
                      kChip, 2, "address 0x8 is written twice"},
        MalformedCase{"BeyondTheChip", Format::SRecord,
                      "S1130000000102030405060708090A0B0C0D0E0F74\nS10B001008090A0B0C0D0E0F88\n"
                      "S9030000FC",
                      0x10, 2, "address 0x10 is past the last address 0xF"},
        MalformedCase{"WrongCount", Format::SRecord,
                      "S1130000000102030405060708090A0B0C0D0E0F74\nS5030002FA\nS9030000FC", kChip,
                      2, "count record says 2 data records, the file holds 1"},
        MalformedCase{"WrongCountInFourBytes", Format::SRecord,
                      "S1130000000102030405060708090A0B0C0D0E0F74\nS50500000002F8\nS9030000FC",
                      kChip, 2, "count record says 2 data records, the file holds 1"},
        MalformedCase{"CountInTheHighBytes", Format::SRecord,
                      "S1130000000102030405060708090A0B0C0D0E0F74\nS50500010000F9\nS9030000FC",
                      kChip, 2, "count record says 65536 data records, the file holds 1"},
        MalformedCase{"CountFieldWiderThanFourBytes", Format::SRecord,
                      "S1130000000102030405060708090A0B0C0D0E0F74\nS5060000000001F8\nS9030000FC",
                      kChip, 2, "count field of 5 bytes is too wide"},
        MalformedCase{"S6CountInTwoBytes", Format::SRecord,
                      "S1130000000102030405060708090A0B0C0D0E0F74\nS6030001FB\nS9030000FC", kChip,
                      2, "record too short"},
        MalformedCase{"HeaderAfterData", Format::SRecord,
                      "S1130000000102030405060708090A0B0C0D0E0F74\nS0030000FC\nS9030000FC", kChip,
                      2, "header record S0 after other records"},
        MalformedCase{"CutShortAfterData", Format::SRecord,
                      "S0030000FC\nS1130000000102030405060708090A0B0C0D0E0F74\n", kChip, 3,
                      "the file may be cut short"},
        MalformedCase{"EmptyFile", Format::SRecord, "\n", kChip, 1, "cut short"},
        MalformedCase{"TextAfterTheTerminator", Format::SRecord,
                      "S9030000FC\nS1130000000102030405060708090A0B0C0D0E0F74", kChip, 2,
                      "after the terminating record"},
        MalformedCase{"TerminatorWithData", Format::SRecord, "S9040000AA51", kChip, 1,
                      "record S9 must hold no data"},
        MalformedCase{"NotARecord", Format::SRecord,
                      "S1130000000102030405060708090A0B0C0D0E0F74\n:00000001FF", kChip, 2,
                      "must start with S"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MalformedBinary, LongerThanTheChipIsRefusedAsAWhole) {
  // One byte over the limit of 16, the smallest excess; the length is explicit because the content
  // is all zero bytes.
  const std::string seventeen(17, '\0');
  const auto result = parseImage(Format::Binary, testing::bytesOf(seventeen), 16);
  ASSERT_TRUE(std::holds_alternative<FormatError>(result));
  EXPECT_EQ(std::get<FormatError>(result).line, 0u);
  EXPECT_NE(std::get<FormatError>(result).reason.find("17 bytes"), std::string::npos);
}

}  // namespace
}  // namespace formats
