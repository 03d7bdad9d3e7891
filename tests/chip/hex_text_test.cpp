// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "chip/hex_text.h"

namespace {

// Runs chip::hexText over a table of values and digit counts and compares the returned text
// exactly. The digit count is a minimum width: 0xA in 2 digits gains a zero and becomes 0A, while
// 0x1234567 in 2 digits keeps all seven. A zero or negative count adds no padding.
struct HexCase {
  std::uint32_t value;
  int digits;
  const char* text;
  // GoogleTest prints a failing row through this; the value comes out in decimal, so 0xAB reads as
  // 171.
  friend void PrintTo(const HexCase& c, std::ostream* out) {
    *out << c.value << " in " << c.digits << " digits";
  }
};

class HexText : public testing::TestWithParam<HexCase> {};

TEST_P(HexText, IsUppercaseZeroPaddedAndNeverCut) {
  EXPECT_EQ(chip::hexText(GetParam().value, GetParam().digits), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Widths, HexText,
                         testing::Values(HexCase{0xAB, 2, "AB"}, HexCase{0xA, 2, "0A"},
                                         HexCase{0, 0, "0"}, HexCase{0xABCDEF, 6, "ABCDEF"},
                                         HexCase{0x1234567, 2, "1234567"},
                                         HexCase{0xFFFFFFFF, 8, "FFFFFFFF"},
                                         HexCase{0xAB, -3, "AB"}, HexCase{0xAB, -40, "AB"},
                                         HexCase{0xAB, 15, "0000000000000AB"},
                                         HexCase{0xAB, 16, "00000000000000AB"},
                                         HexCase{0xFEDCBA98, 24, "0000000000000000FEDCBA98"}));

}  // namespace
