// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "hex_layout.h"

#include <algorithm>

namespace view {

namespace {
// Turns byte offsets into pixel rectangles and points back into byte positions. Horizontal
// positions build on one another: the digits needed for the last row's offset set hexLeft(), which
// in turn sets charLeft() and totalWidth(). Nothing is cached, so a new cell, row length or
// document size counts from the next call. byteRect() and hitInRow() rely on the same edges and
// stride and must change together.
constexpr int offsetPrefixChars = 2;   // "0x"
constexpr int offsetPaddingChars = 2;  // one blank cell either side of the offset text
constexpr int columnGapChars = 1;      // between the offset, hex and character columns
}  // namespace

HexLayout::HexLayout(CellMetrics cell, int bytesPerRow, qsizetype documentSize)
    : cell_(cell), size_(documentSize) {
  setBytesPerRow(bytesPerRow);
}

// At least 1, because rowCount(), rowOf() and columnOf() divide by it.
void HexLayout::setBytesPerRow(int bytesPerRow) { bytesPerRow_ = std::max(1, bytesPerRow); }

qsizetype HexLayout::rowCount() const { return (size_ + bytesPerRow_ - 1) / bytesPerRow_; }

int HexLayout::offsetDigits() const {
  // An empty document has no rows and counts as starting at 0, giving one digit. With 16 bytes a
  // row, 256 bytes end in row 0xF0 (two digits) and 257 in row 0x100 (three).
  const qsizetype lastRowStart = std::max<qsizetype>(0, rowCount() - 1) * bytesPerRow_;
  int digits = 1;
  for (qsizetype rest = lastRowStart >> 4; rest != 0; rest >>= 4) ++digits;
  return digits;
}

QString HexLayout::offsetText(qsizetype rowStart) const {
  return QStringLiteral("0x") +
         QString::number(rowStart, 16).toUpper().rightJustified(offsetDigits(), u'0');
}

int HexLayout::offsetColumnWidth() const {
  return (offsetPrefixChars + offsetDigits() + offsetPaddingChars) * cell_.charWidth;
}

int HexLayout::hexLeft() const { return offsetColumnWidth() + columnGapChars * cell_.charWidth; }

int HexLayout::charLeft() const {
  return hexLeft() + bytesPerRow_ * hexByteStride() + columnGapChars * cell_.charWidth;
}

int HexLayout::totalWidth() const {
  return charLeft() + (bytesPerRow_ + columnGapChars) * cell_.charWidth;
}

int HexLayout::rowTop(qsizetype row, qsizetype firstRow) const {
  // Subtracted in 64 bits first, so only the distance from the top row has to fit an int.
  return static_cast<int>(row - firstRow) * cell_.lineHeight;
}

QRect HexLayout::byteRect(qsizetype offset, HexColumn column, qsizetype firstRow) const {
  const int top = rowTop(rowOf(offset), firstRow);
  const int index = columnOf(offset);
  if (column == HexColumn::hex)
    return {hexLeft() + index * hexByteStride(), top, 2 * cell_.charWidth, cell_.lineHeight};
  return {charLeft() + index * cell_.charWidth, top, cell_.charWidth, cell_.lineHeight};
}

QRect HexLayout::nibbleRect(qsizetype offset, int nibble, qsizetype firstRow) const {
  const QRect digits = byteRect(offset, HexColumn::hex, firstRow);
  return {digits.left() + nibble * cell_.charWidth, digits.top(), cell_.charWidth,
          cell_.lineHeight};
}

// Where x falls within a row: the byte's index in the row in `offset`, its column and digit.
HexPosition HexLayout::hitInRow(int x) const {
  const int hexRight = hexLeft() + bytesPerRow_ * hexByteStride();
  // The gap between the columns is split in the middle: its left half counts as hex, its right
  // half as characters.
  if (x < hexRight + (charLeft() - hexRight) / 2) {
    if (x < hexLeft()) return {0, HexColumn::hex, 0};
    if (x >= hexRight) return {bytesPerRow_ - 1, HexColumn::hex, 1};
    // With 8-pixel characters the stride is 24: 0 to 7 is the high digit, 8 to 23 the low digit
    // and its blank.
    const int within = (x - hexLeft()) % hexByteStride();
    return {(x - hexLeft()) / hexByteStride(), HexColumn::hex, within < cell_.charWidth ? 0 : 1};
  }
  const int index = x < charLeft() ? 0 : (x - charLeft()) / cell_.charWidth;
  return {std::min(bytesPerRow_ - 1, index), HexColumn::character, 0};
}

HexPosition HexLayout::hitTest(QPoint point, qsizetype firstRow) const {
  HexPosition hit = hitInRow(point.x());
  const qsizetype rowsDown = point.y() < 0 ? 0 : point.y() / cell_.lineHeight;
  const qsizetype offset = (firstRow + rowsDown) * bytesPerRow_ + hit.offset;
  hit.offset = std::clamp<qsizetype>(offset, 0, size_);
  // A clamped offset is another byte than the one under the point, so the digit found there no
  // longer applies.
  if (hit.offset != offset) hit.nibble = 0;
  return hit;
}

}  // namespace view
