// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A writer makes no more than a chip holds: an image that reaches past the limit is refused
// before its gaps are filled, so a stray byte far out cannot cost gigabytes.

#include "formats/image_formats.h"

#include "image_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace formats {
namespace {

// Tries serialiseImage at and past its size limit in three formats. A row gives an image, a limit
// and whether writing must succeed; written output is measured or parsed back, and a refusal must
// name the limit. A last test covers the limit that applies when the caller gives none.
struct LimitCase {
  const char* name;
  ImageData image;
  std::uint64_t limit;
  bool written;
};

class WriterLimit : public ::testing::TestWithParam<std::tuple<Format, LimitCase>> {};

TEST_P(WriterLimit, WritesUpToTheLimitAndRefusesPastIt) {
  const auto& [format, c] = GetParam();
  const auto result = serialiseImage(format, c.image, SRecordAddress::leastThatFits, c.limit);
  ASSERT_EQ(std::holds_alternative<std::string>(result), c.written);
  if (c.written) {
    const std::string& text = std::get<std::string>(result);
    // A binary file starts at address 0 and holds the gaps too, so a lone byte at 0xFFFF makes
    // 65536 bytes. The text formats leave gaps out, so parsing must give the same image back.
    if (format == Format::Binary)
      EXPECT_EQ(text.size(), c.image.endAddress());  // gaps filled
    else
      EXPECT_EQ(testing::parsed(format, text, c.limit), c.image);
  } else {
    const auto& error = std::get<FormatError>(result);
    EXPECT_EQ(error.line, 0u);
    EXPECT_NE(error.reason.find("past the limit of " + std::to_string(c.limit)), std::string::npos)
        << error.reason;
  }
}

// Combine pairs each format with each row: 3 formats and 6 rows make 18 tests.
INSTANTIATE_TEST_SUITE_P(
    Table, WriterLimit,
    ::testing::Combine(
        ::testing::Values(Format::Binary, Format::IntelHex, Format::SRecord),
        ::testing::Values(
            LimitCase{"LastByteOfTheLargestChip", {{{0xFFFF, {0x5A}}}}, largestChipBytes, true},
            LimitCase{
                "OneByteBeyondTheLargestChip", {{{0x10000, {0x5A}}}}, largestChipBytes, false},
            LimitCase{"StrayByteAtTheTopOf4GiB",
                      {{{0, {1}}, {0xFFFFFFFF, {2}}}},
                      largestChipBytes,
                      false},
            LimitCase{"Whole24C02UnderItsOwnLimit",
                      {{{0, std::vector<std::uint8_t>(256, 7)}}},
                      256,
                      true},
            LimitCase{
                "24C02ImageOneByteTooLong", {{{0, std::vector<std::uint8_t>(257, 7)}}}, 256, false},
            LimitCase{"EmptyUnderAnyLimit", {}, 0, true})),
    [](const auto& info) {
      return ::testing::PrintToString(std::get<0>(info.param)) + std::get<1>(info.param).name;
    });

// Taken as an address, the limit is exclusive: a byte at largestChipBytes is refused, one at
// largestChipBytes - 1 is written.
TEST(WriterLimit, DefaultsToTheLargestChip) {
  const ImageData beyond{{{largestChipBytes, {1}}}};
  EXPECT_TRUE(std::holds_alternative<FormatError>(serialiseImage(Format::Binary, beyond)));
  const ImageData within{{{largestChipBytes - 1, {1}}}};
  EXPECT_TRUE(std::holds_alternative<std::string>(serialiseImage(Format::Binary, within)));
}

}  // namespace
}  // namespace formats
