// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <algorithm>

#include "hex_position_printer.h"
#include "support/qt_printers.h"
#include "view/hex_layout.h"

namespace {

using view::HexColumn;
using view::HexLayout;
using view::HexPosition;

// Checks the layout's arithmetic with a fixed cell size, so no font, widget or window is involved.
// One group covers row counts and the padding of offset texts, another maps points to byte
// positions, and the last feeds byte rectangles back into the hit test. Points and rectangles are
// relative to the first visible row, so the same row number has to go into both directions.
constexpr view::CellMetrics cell{8, 15};

struct OffsetCase {
  qsizetype size;
  const char* first;
  const char* last;
};

// The digit count comes from the offset where the last row starts, not from the document's size:
// 4096 bytes end with row 0xFF0 and need three digits, although 4096 itself is 0x1000.
class OffsetText : public testing::TestWithParam<OffsetCase> {};

TEST_P(OffsetText, IsPaddedToTheDigitsOfTheLastRow) {
  const HexLayout layout(cell, 16, GetParam().size);
  EXPECT_EQ(layout.offsetText(0), QString::fromLatin1(GetParam().first));
  // A short last row counts as a row: 257 bytes give 17 rows, so this asks for offset 16 * 16 =
  // 0x100.
  EXPECT_EQ(layout.offsetText((layout.rowCount() - 1) * 16), QString::fromLatin1(GetParam().last));
}

INSTANTIATE_TEST_SUITE_P(
    EveryChipAndMore, OffsetText,
    testing::Values(OffsetCase{256, "0x00", "0xF0"}, OffsetCase{512, "0x000", "0x1F0"},
                    OffsetCase{1024, "0x000", "0x3F0"}, OffsetCase{2048, "0x000", "0x7F0"},
                    OffsetCase{4096, "0x000", "0xFF0"}, OffsetCase{8192, "0x0000", "0x1FF0"},
                    OffsetCase{16384, "0x0000", "0x3FF0"}, OffsetCase{32768, "0x0000", "0x7FF0"},
                    OffsetCase{65536, "0x0000", "0xFFF0"}, OffsetCase{257, "0x000", "0x100"},
                    OffsetCase{16, "0x0", "0x0"}, OffsetCase{64 << 20, "0x0000000", "0x3FFFFF0"}));

// Changes one layout in place, so rows and digits must be worked out anew after each setter. At
// one byte per row the last row of 256 bytes is 0xFF, and one more byte makes it 0x100, which
// widens even offset 0 to three digits. An empty document has no rows.
TEST(HexLayout, BytesPerRowDecidesRowsAndOffsetDigits) {
  HexLayout layout(cell, 16, 256);
  EXPECT_EQ(layout.rowCount(), 16);
  layout.setBytesPerRow(8);
  EXPECT_EQ(layout.rowCount(), 32);
  EXPECT_EQ(layout.offsetText(0xF8), QStringLiteral("0xF8"));
  layout.setBytesPerRow(1);
  EXPECT_EQ(layout.offsetText(0xFF), QStringLiteral("0xFF"));
  layout.setDocumentSize(257);
  EXPECT_EQ(layout.offsetText(0), QStringLiteral("0x000"));
  layout.setDocumentSize(0);
  EXPECT_EQ(layout.rowCount(), 0);
}

// A point is given as a distance from the left edge of the hex or the character column, so the
// cases hold wherever the layout places those columns.
struct HitCase {
  const char* where;
  int x;  // relative to `from`
  int y;
  enum From { hexLeft, charLeft } from;
  HexPosition expected;
  friend void PrintTo(const HitCase& hit, std::ostream* out) { *out << hit.where; }
};

class HitTest : public testing::TestWithParam<HitCase> {};

// Three rows of four bytes, the last one short (10 bytes), scrolled down by one row.
TEST_P(HitTest, FindsTheByteAtEachBorder) {
  // The rows hold bytes 0-3, 4-7 and 8-9. With row 1 at the top, y = 0 falls on byte 4 and y = h
  // on byte 8.
  const HexLayout layout(cell, 4, 10);
  const HitCase& hit = GetParam();
  const int left = hit.from == HitCase::hexLeft ? layout.hexLeft() : layout.charLeft();
  EXPECT_EQ(layout.hitTest({left + hit.x, hit.y}, 1), hit.expected);
}

constexpr int w = cell.charWidth;
constexpr int h = cell.lineHeight;

// A byte takes three cells in the hex column, two digits and a blank, and the blank belongs to the
// second digit. The gap before the characters is split half a cell left of them. Points outside
// the columns or above the top are pulled to the nearest byte shown, while points past the data
// give 10, the document's size: nine cells into the last row would be byte 11.
INSTANTIATE_TEST_SUITE_P(
    Borders, HitTest,
    testing::Values(
        HitCase{"offset column", -w - 1, 0, HitCase::hexLeft, {4, HexColumn::hex, 0}},
        HitCase{"first digit", 0, 0, HitCase::hexLeft, {4, HexColumn::hex, 0}},
        HitCase{"end of first digit", w - 1, h - 1, HitCase::hexLeft, {4, HexColumn::hex, 0}},
        HitCase{"second digit", w, 0, HitCase::hexLeft, {4, HexColumn::hex, 1}},
        HitCase{"blank after a byte", 3 * w - 1, 0, HitCase::hexLeft, {4, HexColumn::hex, 1}},
        HitCase{"next byte", 3 * w, 0, HitCase::hexLeft, {5, HexColumn::hex, 0}},
        HitCase{"next row", 0, h, HitCase::hexLeft, {8, HexColumn::hex, 0}},
        HitCase{"above the top", 0, -1, HitCase::hexLeft, {4, HexColumn::hex, 0}},
        HitCase{"gap nearer the digits", -w / 2 - 1, 0, HitCase::charLeft, {7, HexColumn::hex, 1}},
        HitCase{"gap nearer the characters",
                -w / 2,
                0,
                HitCase::charLeft,
                {4, HexColumn::character, 0}},
        HitCase{"first character", 0, 0, HitCase::charLeft, {4, HexColumn::character, 0}},
        HitCase{"end of a character", w - 1, 0, HitCase::charLeft, {4, HexColumn::character, 0}},
        HitCase{"next character", w, 0, HitCase::charLeft, {5, HexColumn::character, 0}},
        HitCase{
            "right of the characters", 20 * w, 0, HitCase::charLeft, {7, HexColumn::character, 0}},
        HitCase{"past the last byte", 3 * 3 * w, h, HitCase::hexLeft, {10, HexColumn::hex, 0}},
        HitCase{"below the rows", 0, 10 * h, HitCase::charLeft, {10, HexColumn::character, 0}}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores in parameter names, so the blanks
      // have to go.
      std::string name = info.param.where;
      std::ranges::replace(name, ' ', '_');
      return name;
    });

// Whatever byte a rectangle is given for, a point inside it hits that byte again.
TEST(HexLayout, ByteRectanglesHitBackTheirByte) {
  const HexLayout layout(cell, 16, 4096);
  const qsizetype firstRow = 200;
  // With row 200 at the top these are the first and last byte of the top row, and a byte in the
  // second column eleven rows further down (3377 = 211 * 16 + 1).
  for (const qsizetype offset : {qsizetype{3200}, qsizetype{3215}, qsizetype{3377}}) {
    for (const HexColumn column : {HexColumn::hex, HexColumn::character}) {
      const QRect rect = layout.byteRect(offset, column, firstRow);
      EXPECT_EQ(layout.hitTest(rect.topLeft(), firstRow), (HexPosition{offset, column, 0}));
      // QRect::bottomRight() is the last pixel inside the rectangle, so in the hex column it lands
      // on the second digit. A character has no halves and keeps nibble 0.
      const HexPosition lowNibble{offset, column, column == HexColumn::hex ? 1 : 0};
      EXPECT_EQ(layout.hitTest(rect.bottomRight(), firstRow), lowNibble);
    }
  }
  EXPECT_EQ(layout.nibbleRect(3201, 1, firstRow).left(),
            layout.byteRect(3201, HexColumn::hex, firstRow).left() + cell.charWidth);
  EXPECT_LE(layout.byteRect(3215, HexColumn::hex, firstRow).right(), layout.charLeft());
  EXPECT_LE(layout.byteRect(3215, HexColumn::character, firstRow).right(), layout.totalWidth());
}

}  // namespace
