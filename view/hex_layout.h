// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

namespace view {

// The two places a byte is shown in: its two hex digits, and its character.
enum class HexColumn { hex, character };

// One character cell of the monospace font, in pixels.
struct CellMetrics {
  int charWidth = 8;
  int lineHeight = 16;
};

// A place in the document: a byte, the column it is shown in and, in the hex column, which of
// its two digits (0: high nibble, 1: low nibble).
struct HexPosition {
  qsizetype offset = 0;
  HexColumn column = HexColumn::hex;
  int nibble = 0;
  friend bool operator==(const HexPosition&, const HexPosition&) = default;
};

// Where everything of the hex view sits, with no widget behind it. Horizontally, from the left:
// the offset column, the hex column (each byte two digits and a blank), the character column.
// Vertically, rows of bytesPerRow bytes counted from `firstRow`, the top row on screen; the row
// arithmetic is 64-bit so that large documents never overflow.
class HexLayout {
 public:
  HexLayout() = default;
  HexLayout(CellMetrics cell, int bytesPerRow, qsizetype documentSize);

  void setCell(CellMetrics cell) { cell_ = cell; }
  void setBytesPerRow(int bytesPerRow);
  void setDocumentSize(qsizetype size) { size_ = size; }

  [[nodiscard]] CellMetrics cell() const { return cell_; }
  [[nodiscard]] int bytesPerRow() const { return bytesPerRow_; }
  [[nodiscard]] qsizetype documentSize() const { return size_; }
  [[nodiscard]] qsizetype rowCount() const;
  [[nodiscard]] qsizetype rowOf(qsizetype offset) const { return offset / bytesPerRow_; }
  [[nodiscard]] int columnOf(qsizetype offset) const {
    return static_cast<int>(offset % bytesPerRow_);
  }

  // "0x" and upper-case hex, padded to as many digits as the last row's start offset has.
  [[nodiscard]] int offsetDigits() const;
  [[nodiscard]] QString offsetText(qsizetype rowStart) const;

  [[nodiscard]] int offsetColumnWidth() const;
  [[nodiscard]] int offsetTextLeft() const { return cell_.charWidth; }
  [[nodiscard]] int hexLeft() const;
  [[nodiscard]] int charLeft() const;
  [[nodiscard]] int totalWidth() const;

  // The cell of a byte in either column (both hex digits for the hex column), and of one digit.
  [[nodiscard]] QRect byteRect(qsizetype offset, HexColumn column, qsizetype firstRow) const;
  [[nodiscard]] QRect nibbleRect(qsizetype offset, int nibble, qsizetype firstRow) const;
  [[nodiscard]] int rowTop(qsizetype row, qsizetype firstRow) const;

  // The byte under a point. Points left of the bytes give the row's first byte, points right
  // of them its last; the blank after a byte's digits belongs to its low digit. The offset is
  // clamped to the document, end included.
  [[nodiscard]] HexPosition hitTest(QPoint point, qsizetype firstRow) const;

 private:
  [[nodiscard]] int hexByteStride() const { return 3 * cell_.charWidth; }
  [[nodiscard]] HexPosition hitInRow(int x) const;

  CellMetrics cell_;
  int bytesPerRow_ = 16;
  qsizetype size_ = 0;
};

}  // namespace view
