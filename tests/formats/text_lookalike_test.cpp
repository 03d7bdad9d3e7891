// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>

#include "formats/image_formats.h"
#include "image_test_support.h"

namespace {

using formats::Format;

// Checks how a text format is told from content and how an S-record width is told from a file
// name. The first table hands raw bytes to textFormatLookalike and expects a format or nothing;
// the second writes a small image with the width that sRecordAddressFromPath takes from a path and
// looks at the data record's type.
struct LookalikeCase {
  const char* name;
  // A std::string built with a length, so the Binary row can start with a zero byte.
  std::string content;
  std::optional<Format> lookalike;
  friend void PrintTo(const LookalikeCase& c, std::ostream* out) { *out << c.name; }
};

class Lookalike : public testing::TestWithParam<LookalikeCase> {};

TEST_P(Lookalike, TellsATextImageByItsFirstRecord) {
  const std::string& text = GetParam().content;
  EXPECT_EQ(formats::textFormatLookalike(
                {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}),
            GetParam().lookalike);
}

// A start mark alone is not enough: :0000 is shorter than the five bytes of the smallest Intel
// record, and Serial has no digit after its S.
INSTANTIATE_TEST_SUITE_P(
    Table, Lookalike,
    testing::Values(LookalikeCase{"IntelHex", ":0400000001020304F2\r\n", Format::IntelHex},
                    LookalikeCase{"IntelHexAfterBlankLines", "\n\n  :00000001FF", Format::IntelHex},
                    LookalikeCase{"SRecord", "S00F000068656C6C6F202020202000003C\n",
                                  Format::SRecord},
                    LookalikeCase{"ColonThenText", ":not a record\n", std::nullopt},
                    LookalikeCase{"ShortColonLine", ":0000\n", std::nullopt},
                    LookalikeCase{"WordStartingWithS", "Serial 12345678\n", std::nullopt},
                    LookalikeCase{"Binary", std::string("\x00\xFF\x3A\x30", 4), std::nullopt},
                    LookalikeCase{"Empty", "", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

struct WidthCase {
  const char* path;
  const char* dataRecord;
  friend void PrintTo(const WidthCase& c, std::ostream* out) { *out << c.path; }
};

class SRecordWidth : public testing::TestWithParam<WidthCase> {};

// A small image still gets the record type the extension names.
TEST_P(SRecordWidth, FollowsTheExtension) {
  formats::ImageData image;
  // Three bytes at 0x10 fit two address bytes, so S2 or S3 can only come from the extension.
  image.segments.push_back({0x10, {1, 2, 3}});
  const std::string text = formats::testing::written(
      Format::SRecord, image, formats::sRecordAddressFromPath(GetParam().path));
  // Skips the header record on the first line.
  const std::size_t secondLine = text.find('\n') + 1;
  EXPECT_EQ(text.substr(secondLine, 2), GetParam().dataRecord) << text;
}

// Only the file's own extension counts, in either case: a.S28 gives S2, while dir.s37/a.mot gives
// S1.
INSTANTIATE_TEST_SUITE_P(Table, SRecordWidth,
                         testing::Values(WidthCase{"a.s19", "S1"}, WidthCase{"a.srec", "S1"},
                                         WidthCase{"a.S28", "S2"}, WidthCase{"dir.s37/a.mot", "S1"},
                                         WidthCase{"a.s37", "S3"}),
                         [](const auto& info) {
                           std::string name = info.param.path;
                           // Test names allow no dots or slashes, so dir.s37/a.mot becomes
                           // dir_s37_a_mot.
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace
