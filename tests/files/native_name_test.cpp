// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "files/native_name.h"
#include "support/qt_printers.h"

namespace {

// Turns the raw bytes of a file name into a QString and back, and expects the same bytes even
// where they are no valid UTF-8. The table drives the round trip, and two plain tests add that
// different bytes stay different and that valid UTF-8 becomes its ordinary text.
struct NameCase {
  const char* name;
  QByteArray bytes;
  friend void PrintTo(const NameCase& c, std::ostream* out) { *out << c.name; }
};

class NativeName : public testing::TestWithParam<NameCase> {};

TEST_P(NativeName, ComesBackByteForByte) {
  EXPECT_EQ(files::nativeName(files::nameFromNative(GetParam().bytes)), GetParam().bytes);
}

// Two names that differ only in bytes that are no UTF-8 stay two names.
TEST(NativeName, DifferentBytesGiveDifferentNames) {
  EXPECT_NE(files::nameFromNative("a\xFF.bin"), files::nameFromNative("a\xFE.bin"));
  // EF BF BD is the UTF-8 form of U+FFFD, the usual replacement character. A decoder that put it
  // in for a bad byte would make these two names equal.
  EXPECT_NE(files::nameFromNative("a\xFF.bin"), QString::fromUtf8("a\xEF\xBF\xBD.bin"));
}

TEST(NativeName, ValidUtf8ReadsAsItsText) {
  EXPECT_EQ(
      files::nameFromNative("\xD0\xBF\xD1\x80\xD0\xBE\xD1\x88\xD0\xB8\xD0\xB2\xD0\xBA\xD0\xB0.bin"),
      QString::fromUtf8("прошивка.bin"));
}

// Overlong is a slash spelt in two bytes, and EncodedSurrogate is U+D800, which UTF-8 does not
// allow.
INSTANTIATE_TEST_SUITE_P(
    Names, NativeName,
    testing::Values(NameCase{"Ascii", "dump.bin"},
                    NameCase{"Cyrillic", "\xD0\xB4\xD0\xB0\xD0\xBC\xD0\xBF.bin"},
                    NameCase{"Latin1Byte", "caf\xE9.bin"}, NameCase{"LoneContinuation", "a\x80"},
                    NameCase{"CutSequence", "a\xD0"}, NameCase{"Overlong", "\xC0\xAF"},
                    NameCase{"EncodedSurrogate", "\xED\xA0\x80"},
                    NameCase{"EncodedEscapeItself", "\xED\xB3\xBF"},
                    NameCase{"Emoji", "\xF0\x9F\x98\x80.hex"}, NameCase{"Empty", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
