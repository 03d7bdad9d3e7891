// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// One run of bytes as a file holds it, for the window's buffer (up to its whole length) and the
// command line's chip ranges (from an offset on).

#include "formats/byte_run_text.h"

#include "image_test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace formats {
namespace {

struct RunCase {
  const char* name;
  std::uint32_t address;
  std::size_t size;
};

class ByteRunText : public ::testing::TestWithParam<std::tuple<Format, RunCase>> {};

std::string caseName(const ::testing::TestParamInfo<ByteRunText::ParamType>& info) {
  constexpr const char* formatNames[] = {"Binary", "IntelHex", "SRecord"};
  return std::string(formatNames[static_cast<int>(std::get<0>(info.param))]) +
         std::get<1>(info.param).name;
}

// The text reads back as the same bytes at the same place; a raw file holds the bytes alone.
TEST_P(ByteRunText, ReadsBackAsTheSameRun) {
  const auto& [format, c] = GetParam();
  const ImageData image =
      testing::randomImage(static_cast<std::uint32_t>(c.size), {{c.address, c.size}});
  const auto& bytes = image.segments.front().bytes;
  const std::string text = byteRunText(format, bytes, c.address);
  if (format == Format::Binary) {
    EXPECT_EQ(text, std::string(bytes.begin(), bytes.end()));
    return;
  }
  EXPECT_EQ(testing::parsed(format, text, addressSpaceBytes), image);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ByteRunText,
    ::testing::Combine(::testing::Values(Format::Binary, Format::IntelHex, Format::SRecord),
                       ::testing::Values(RunCase{"OneByte", 0, 1}, RunCase{"ChipRange", 0x80, 0x40},
                                         // A buffer longer than the largest chip, as the window
                                         // may hold, is written whole rather than refused.
                                         RunCase{"LongerThanAnyChip", 0, 0x18000},
                                         RunCase{"RangeAtTheTop", 0xFFF0, 0x10})),
    caseName);

TEST(ByteRunText, NothingGivesAFileOfNoData) {
  for (const Format format : {Format::Binary, Format::IntelHex, Format::SRecord})
    EXPECT_EQ(testing::parsed(format, byteRunText(format, {}), addressSpaceBytes), ImageData{})
        << format;
}

TEST(ByteRunText, SRecordsTakeTheWidthAsked) {
  const std::uint8_t bytes[] = {1, 2, 3};
  EXPECT_NE(byteRunText(Format::SRecord, bytes, 0, SRecordAddress::bits32).find("S3"),
            std::string::npos);
  EXPECT_EQ(byteRunText(Format::SRecord, bytes, 0).find("S3"), std::string::npos);
}

}  // namespace
}  // namespace formats
