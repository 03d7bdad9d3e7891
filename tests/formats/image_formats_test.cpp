// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Naming, round trips, the exact shape of what the writers write, and the variations that real
// files show and the readers must take.

#include "formats/image_formats.h"

#include "image_test_support.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace formats {
namespace {

using testing::parsed;
using testing::randomImage;
using testing::written;

// Checks how a format is chosen from a name or path, and how images pass through the writers and
// readers of raw binary, Intel HEX and S-record. Round trips show that writer and reader agree
// with each other; the tables of exact text tie both to fixed lines, so a mistake they share would
// still be seen. The helpers written() and parsed() record a test failure and return an empty
// result when the library refuses. This constant is one past the highest 32-bit address, used as
// the limit where a test should not be stopped by size.
constexpr std::uint64_t k4GiB = std::uint64_t{1} << 32;

// The same text is tried both as a format name and as a path, and nullopt means that it is not
// recognised in that role.
struct NameCase {
  const char* text;
  std::optional<Format> byName;
  std::optional<Format> byPath;
};

class FormatNaming : public ::testing::TestWithParam<NameCase> {};

TEST_P(FormatNaming, KnowsExactlyTheListedNamesAndExtensions) {
  EXPECT_EQ(formatFromName(GetParam().text), GetParam().byName);
  EXPECT_EQ(formatFromPath(GetParam().text), GetParam().byPath);
}

// Case does not matter in either role. "hex" is an extension but no format name, and as a path it
// has no extension at all. Only the end of the last path part counts: "a.bin.gz" ends in gz, and
// the dot in "dir.hex/chip" belongs to the folder.
INSTANTIATE_TEST_SUITE_P(Table, FormatNaming,
                         ::testing::Values(NameCase{"bin", Format::Binary, std::nullopt},
                                           NameCase{"IHEX", Format::IntelHex, std::nullopt},
                                           NameCase{"Srec", Format::SRecord, std::nullopt},
                                           NameCase{"hex", std::nullopt, std::nullopt},
                                           NameCase{"", std::nullopt, std::nullopt},
                                           NameCase{"chip.bin", std::nullopt, Format::Binary},
                                           NameCase{"out/CHIP.HEX", std::nullopt, Format::IntelHex},
                                           NameCase{"a.ihx", std::nullopt, Format::IntelHex},
                                           NameCase{"a.srec", std::nullopt, Format::SRecord},
                                           NameCase{"a.S19", std::nullopt, Format::SRecord},
                                           NameCase{"a.s28", std::nullopt, Format::SRecord},
                                           NameCase{"a.s37", std::nullopt, Format::SRecord},
                                           NameCase{"a.Mot", std::nullopt, Format::SRecord},
                                           NameCase{"a.bin.gz", std::nullopt, std::nullopt},
                                           NameCase{"dir.hex/chip", std::nullopt, std::nullopt}));

TEST(ImageData, CountsBytesHeldAndEndsAfterTheHighest) {
  // Three bytes and one byte make a count of 4, whatever the gap between them. The last byte sits
  // at 0x100, so the end is 0x101.
  const ImageData image{{{0x10, {1, 2, 3}}, {0x100, {4}}}};
  EXPECT_EQ(image.byteCount(), 4u);
  EXPECT_EQ(image.endAddress(), 0x101u);
  EXPECT_EQ(ImageData{}.endAddress(), 0u);
  // A byte at the highest address ends at 2^32, which a 32-bit result would wrap to 0.
  EXPECT_EQ((ImageData{{{0xFFFFFFFF, {7}}}}.endAddress()), k4GiB);
}

struct Layout {
  const char* name;
  // Address and size of each segment, in rising order and with gaps between them, as randomImage()
  // requires. Segments that touched would come back merged into one and no longer compare equal.
  std::vector<std::pair<std::uint32_t, std::size_t>> places;
};

class TextRoundTrip : public ::testing::TestWithParam<std::tuple<Format, Layout>> {};

TEST_P(TextRoundTrip, ReadsBackTheBytesItWrote) {
  const auto& [format, layout] = GetParam();
  // The fixed seed gives the same bytes on each run, so a failure can be repeated.
  const ImageData image = randomImage(11, layout.places);
  EXPECT_EQ(parsed(format, written(format, image), k4GiB), image);
}

// The layouts sit on the edges where records must change. 20 bytes from 0xFFF8 end at 0x1000C,
// past what a 16-bit address reaches; 16 bytes from 0xFFFFF8 end at 0x1000008, past 24 bits; and
// 16 bytes from 0xFFFFFFF0 end exactly at 2^32. Binary is left out, since it does not keep gaps.
INSTANTIATE_TEST_SUITE_P(
    Table, TextRoundTrip,
    ::testing::Combine(::testing::Values(Format::IntelHex, Format::SRecord),
                       ::testing::Values(Layout{"Empty", {}}, Layout{"OneByte", {{0, 1}}},
                                         Layout{"WholeLargestChip", {{0, 0x10000}}},
                                         Layout{"SparseAndUnaligned",
                                                {{3, 37}, {0x2001, 1}, {0xFFF0, 16}}},
                                         Layout{"Across64KiB", {{0xFFF8, 20}}},
                                         Layout{"Across16MiB", {{0xFFFFF8, 16}}},
                                         Layout{"TopOf4GiB", {{0x10, 2}, {0xFFFFFFF0, 16}}})),
    [](const auto& info) {
      // PrintToString goes through the stream operator for Format, so a test is called, for
      // example, IntelHexOneByte.
      return ::testing::PrintToString(std::get<0>(info.param)) + std::get<1>(info.param).name;
    });

TEST(BinaryFormat, FillsGapsWithFFAndReadsBackOneSegmentFromZero) {
  const ImageData sparse{{{2, {0xA0, 0xA1, 0xA2}}, {8, {0xB0, 0xB1}}}};
  const std::string written = testing::written(Format::Binary, sparse);
  // Addresses 0 and 1 and the gap from 5 to 7 become FF, which gives ten bytes ending after
  // address 9.
  EXPECT_EQ(written, std::string("\xFF\xFF\xA0\xA1\xA2\xFF\xFF\xFF\xB0\xB1", 10));
  // A raw file carries no addresses, so the filler comes back as data and the two segments return
  // as one.
  const ImageData flat{{{0, {0xFF, 0xFF, 0xA0, 0xA1, 0xA2, 0xFF, 0xFF, 0xFF, 0xB0, 0xB1}}}};
  // The limit equals the file's length, so this also shows that a file which just fits is taken.
  EXPECT_EQ(parsed(Format::Binary, written, 10), flat);
  EXPECT_EQ(testing::written(Format::Binary, ImageData{}), "");
  EXPECT_EQ(parsed(Format::Binary, "", 10), ImageData{});
}

// One image and the whole text expected for it, header, count and end records included, so an
// extra or missing record fails as surely as a wrong byte.
struct WrittenCase {
  const char* name;
  Format format;
  ImageData image;
  const char* text;
};

class WriterShape : public ::testing::TestWithParam<WrittenCase> {};

// For S-records, written() asks for the least address width that fits. An image below 64 KiB gets
// S1 data and an S9 end, one at 0x12340 needs 24 bits and gets S2 and S8, and one at 0x1234560
// gets S3 and S7.
TEST_P(WriterShape, WritesTheseExactLines) {
  EXPECT_EQ(written(GetParam().format, GetParam().image), GetParam().text);
}

// These bytes add up to 120, or 0x78, which makes the checksums below easy to follow. Intel HEX
// negates the sum: length 0x10 and the data give 0x88, and 0x100 - 0x88 is 0x78. S-record inverts
// it: 0x13 and the data give 0x8B, whose complement is 0x74.
const std::vector<std::uint8_t> kCounting = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

// Data lines as srec_cat writes the same bytes.
INSTANTIATE_TEST_SUITE_P(
    Table, WriterShape,
    ::testing::Values(
        WrittenCase{"IntelBelow64KiBNeedsNoBaseRecord",
                    Format::IntelHex,
                    {{{0, kCounting}}},
                    ":10000000000102030405060708090A0B0C0D0E0F78\n:00000001FF\n"},
        WrittenCase{"IntelRecordsStopAt16ByteBoundaries",
                    Format::IntelHex,
                    {{{8, kCounting}}},
                    ":080008000001020304050607D4\n:0800100008090A0B0C0D0E0F8C\n:00000001FF\n"},
        WrittenCase{"IntelAbove64KiBSetsTheUpperBitsOnce",
                    Format::IntelHex,
                    {{{0x10000, kCounting}, {0x10020, {0xAB}}}},
                    ":020000040001F9\n:10000000000102030405060708090A0B0C0D0E0F78\n"
                    ":01002000AB34\n:00000001FF\n"},
        WrittenCase{"IntelEmpty", Format::IntelHex, {}, ":00000001FF\n"},
        WrittenCase{"SRecordBelow64KiBIsS19",
                    Format::SRecord,
                    {{{0, kCounting}}},
                    "S0030000FC\nS1130000000102030405060708090A0B0C0D0E0F74\nS5030001FB\n"
                    "S9030000FC\n"},
        WrittenCase{"SRecordBelow16MiBIsS28",
                    Format::SRecord,
                    {{{0x12340, kCounting}}},
                    "S0030000FC\nS214012340000102030405060708090A0B0C0D0E0F0F\nS5030001FB\n"
                    "S804000000FB\n"},
        WrittenCase{"SRecordAboveIsS37",
                    Format::SRecord,
                    {{{0x1234560, kCounting}}},
                    "S0030000FC\nS31501234560000102030405060708090A0B0C0D0E0FA9\nS5030001FB\n"
                    "S70500000000FA\n"}),
    [](const auto& info) { return std::string(info.param.name); });

struct AcceptedCase {
  const char* name;
  Format format;
  const char* text;
  // The image after merging: records that touch form one segment, whatever their order in the
  // text.
  ImageData image;
};

class AcceptedVariation : public ::testing::TestWithParam<AcceptedCase> {};

TEST_P(AcceptedVariation, ReadsToTheseBytes) {
  // The reader gets the full 4 GiB as its limit, so a refusal here is about the text and not about
  // where the data lies.
  EXPECT_EQ(parsed(GetParam().format, GetParam().text, k4GiB), GetParam().image);
}

// A segment base counts in 16-byte steps, so 0x1000 puts the data at 0x10000. In the linear case
// the base 0x10000 and offset 0xFFFD give 0x1FFFD, and the five bytes run on to 0x20001 instead of
// wrapping inside the 64 KiB block. Start-address records add no bytes, so that image is empty. An
// S5 or S6 count is taken in several widths, the length byte telling how many bytes follow, and
// each of them counts one data record.
INSTANTIATE_TEST_SUITE_P(
    Table, AcceptedVariation,
    ::testing::Values(
        AcceptedCase{"IntelCrLf",
                     Format::IntelHex,
                     ":10000000000102030405060708090A0B0C0D0E0F78\r\n:00000001FF\r\n",
                     {{{0, kCounting}}}},
        AcceptedCase{"IntelBlankLinesAndTrailingSpaces",
                     Format::IntelHex,
                     ":10000000000102030405060708090A0B0C0D0E0F78  \n\n:00000001FF\n\r\n\n",
                     {{{0, kCounting}}}},
        AcceptedCase{"IntelLowerCaseNoFinalLineBreak",
                     Format::IntelHex,
                     ":10000000000102030405060708090a0b0c0d0e0f78\n:00000001ff",
                     {{{0, kCounting}}}},
        AcceptedCase{"IntelSegmentBase",
                     Format::IntelHex,
                     ":020000021000EC\n:10000000000102030405060708090A0B0C0D0E0F78\n:00000001FF",
                     {{{0x10000, kCounting}}}},
        AcceptedCase{"IntelStartAddressesIgnored",
                     Format::IntelHex,
                     ":0400000300001234B3\n:0400000500001234B1\n:00000001FF",
                     {}},
        AcceptedCase{"IntelLinearRecordRunsOnPast64KiB",
                     Format::IntelHex,
                     ":020000040001F9\n:05FFFD0020776F726C1B\n:00000001FF",
                     {{{0x1FFFD, {' ', 'w', 'o', 'r', 'l'}}}}},
        AcceptedCase{"IntelOutOfOrderRecordsMerge",
                     Format::IntelHex,
                     ":0800100008090A0B0C0D0E0F8C\n:080008000001020304050607D4\n:00000001FF",
                     {{{8, kCounting}}}},
        AcceptedCase{"SRecordCountWithoutTerminatorAsSrecCatWrites",
                     Format::SRecord,
                     "S0220000687474703A2F2F737265636F72642E736F75726365666F7267652E6E65742F1D\n"
                     "S1130000000102030405060708090A0B0C0D0E0F74\nS5030001FB\n",
                     {{{0, kCounting}}}},
        AcceptedCase{"SRecordTerminatorWithoutCountOrHeader",
                     Format::SRecord,
                     "S1130000000102030405060708090A0B0C0D0E0F74\r\nS9030000FC\r\n\r\n",
                     {{{0, kCounting}}}},
        AcceptedCase{"SRecordS2LowerCase",
                     Format::SRecord,
                     "S214012340000102030405060708090a0b0c0d0e0f0f\nS804000000fb",
                     {{{0x12340, kCounting}}}},
        AcceptedCase{"SRecordS3EndedByAnyTerminator",
                     Format::SRecord,
                     "S31501234560000102030405060708090A0B0C0D0E0FA9\nS9030000FC",
                     {{{0x1234560, kCounting}}}},
        AcceptedCase{"SRecordTerminatorAlone", Format::SRecord, "S9030000FC\n", {}},
        AcceptedCase{"SRecordCountInThreeBytes",
                     Format::SRecord,
                     "S1130000000102030405060708090A0B0C0D0E0F74\nS504000001FA\nS9030000FC",
                     {{{0, kCounting}}}},
        AcceptedCase{"SRecordCountInFourBytesAsSrecCatWrites",
                     Format::SRecord,
                     "S1130000000102030405060708090A0B0C0D0E0F74\nS50500000001F9\nS9030000FC",
                     {{{0, kCounting}}}},
        AcceptedCase{"SRecordS6CountIn24Bits",
                     Format::SRecord,
                     "S1130000000102030405060708090A0B0C0D0E0F74\nS604000001FA\nS9030000FC",
                     {{{0, kCounting}}}},
        AcceptedCase{"SRecordS6CountInFourBytes",
                     Format::SRecord,
                     "S1130000000102030405060708090A0B0C0D0E0F74\nS60500000001F9\nS9030000FC",
                     {{{0, kCounting}}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace formats
