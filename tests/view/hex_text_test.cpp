// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "support/qt_printers.h"
#include "view/hex_text.h"

namespace {

// Checks the conversion between bytes and text in both directions. Reading gives either all the
// bytes or nothing, so a case without bytes stands for text that must be refused as a whole.
// Writing is checked against fixed strings and then read back.
struct HexTextCase {
  const char* text;
  std::optional<QByteArray> bytes;
};

class HexText : public testing::TestWithParam<HexTextCase> {};

TEST_P(HexText, ReadsBytesOrNothing) {
  const auto bytes = view::hexTextAsBytes(QString::fromUtf8(GetParam().text));
  // Ends the test on a mismatch, so both optionals hold a value when they are dereferenced below.
  ASSERT_EQ(bytes.has_value(), GetParam().bytes.has_value());
  if (bytes) {
    EXPECT_EQ(bytes->toHex(' '), GetParam().bytes->toHex(' '));
  }
}

// Digits pair up within a group, and a lone digit is a byte of its own: "A 5" gives 0A 05. The
// three digits of "ABC" cannot be paired and are refused, as are a bare prefix, blanks alone and
// digits outside ASCII.
INSTANTIATE_TEST_SUITE_P(
    Forms, HexText,
    testing::Values(HexTextCase{"0A 1b 2C", QByteArray("\x0A\x1B\x2C", 3)},
                    HexTextCase{"0A1B\n2C\r\n", QByteArray("\x0A\x1B\x2C", 3)},
                    HexTextCase{"0x0A, 0X1B,2c", QByteArray("\x0A\x1B\x2C", 3)},
                    HexTextCase{"0xDEADBEEF", QByteArray("\xDE\xAD\xBE\xEF", 4)},
                    HexTextCase{"A 5", QByteArray("\x0A\x05", 2)},
                    HexTextCase{"\t00\t", QByteArray(1, '\0')}, HexTextCase{"ABC", std::nullopt},
                    HexTextCase{"0x", std::nullopt}, HexTextCase{"12 G4", std::nullopt},
                    HexTextCase{"   ", std::nullopt}, HexTextCase{"", std::nullopt},
                    HexTextCase{"١٢", std::nullopt}));

TEST(HexTextOut, SixteenBytesALineAndControlsAsDots) {
  QByteArray bytes;
  // Seventeen bytes are one more than a line holds, which shows the line break and that none
  // follows the last byte.
  for (int i = 0; i < 17; ++i) bytes.append(static_cast<char>(i));
  EXPECT_EQ(view::bytesAsHexText(bytes),
            QStringLiteral("00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F\n10"));
  // 0x1F becomes a dot, the blank at 0x20 stays, and 0xFF is shown as the Latin-1 character of
  // that number.
  EXPECT_EQ(view::bytesAsText(QByteArray("A\x1F\x20\xFF", 4)), QString::fromUtf8("A. \u00FF"));
  EXPECT_EQ(view::hexTextAsBytes(view::bytesAsHexText(bytes)), bytes);
}

}  // namespace
