// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// How the hex view draws itself: only the rows inside the damaged area, each byte from glyphs
// laid out once, so one screen costs the same whatever the document's size.
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "hex_document.h"
#include "hex_editor.h"
#include "hex_glyphs.h"

namespace view {

void HexEditor::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  const QRect damaged = event->rect();
  painter.fillRect(damaged, colors_.background);
  painter.translate(-horizontalScrollBar()->value(), 0);
  painter.fillRect(QRect(0, damaged.top(), layout_.offsetColumnWidth(), damaged.height()),
                   colors_.offsetBackground);

  const int lineHeight = layout_.cell().lineHeight;
  const qsizetype firstRow = firstVisibleRow();
  const qsizetype top = firstRow + damaged.top() / lineHeight;
  const qsizetype bottom =
      std::min(layout_.rowCount(), firstRow + damaged.bottom() / lineHeight + 1);
  const ByteRange selected = selection();
  for (qsizetype row = top; row < bottom; ++row) paintRow(painter, row, firstRow, selected);
  paintCaret(painter, firstRow);
}

// Columns are counted from one as the user reads them: the first, third, ... are the odd ones.
void HexEditor::paintRow(QPainter& painter, qsizetype row, qsizetype firstRow,
                         const ByteRange& selected) const {
  paintOffset(painter, row, firstRow);
  const qsizetype rowStart = row * bytesPerRow();
  const qsizetype rowEnd = std::min(document_.size(), rowStart + bytesPerRow());
  for (qsizetype offset = rowStart; offset < rowEnd; ++offset) {
    const std::uint8_t byte = document_.byteAt(offset);
    const QRect digits = layout_.byteRect(offset, HexColumn::hex, firstRow);
    const QRect character = layout_.byteRect(offset, HexColumn::character, firstRow);
    const bool changed = document_.isMarked(offset);
    const bool inSelection = selected.contains(offset);
    if (inSelection) {
      paintSelection(painter, offset, firstRow, selected);
    } else if (changed) {
      painter.fillRect(digits, colors_.changedBackground);
      painter.fillRect(character, colors_.changedBackground);
    }
    const bool odd = layout_.columnOf(offset) % 2 == 0;
    const QPen& digitPen = changed ? pens_.changed : odd ? pens_.oddColumn : pens_.evenColumn;
    painter.setPen(inSelection ? pens_.selectionText : digitPen);
    painter.drawStaticText(digits.topLeft(), glyphs_->hexDigits(byte));
    painter.setPen(inSelection ? pens_.selectionText : changed ? pens_.changed : pens_.text);
    painter.drawStaticText(character.topLeft(), glyphs_->character(byte));
  }
}

// A selected byte's digits join the next selected byte's across the blank between them.
void HexEditor::paintSelection(QPainter& painter, qsizetype offset, qsizetype firstRow,
                               const ByteRange& selected) const {
  QRect digits = layout_.byteRect(offset, HexColumn::hex, firstRow);
  const bool joins = selected.contains(offset + 1) && layout_.columnOf(offset + 1) != 0;
  if (joins) digits.setWidth(digits.width() + layout_.cell().charWidth);
  painter.fillRect(digits, colors_.selection);
  painter.fillRect(layout_.byteRect(offset, HexColumn::character, firstRow), colors_.selection);
}

void HexEditor::paintOffset(QPainter& painter, qsizetype row, qsizetype firstRow) const {
  const QRect cell(0, layout_.rowTop(row, firstRow), layout_.offsetColumnWidth(),
                   layout_.cell().lineHeight);
  const bool current = row == layout_.rowOf(caret_.offset);
  if (current) painter.fillRect(cell, colors_.currentOffsetBackground);
  painter.setPen(current ? pens_.currentOffset : pens_.offset);
  painter.drawText(cell.adjusted(layout_.offsetTextLeft(), 0, 0, 0),
                   Qt::AlignLeft | Qt::AlignVCenter, layout_.offsetText(row * bytesPerRow()));
}

// The caret frames the digit or character being edited (a bar before it in insert mode); a
// dotted frame marks the same byte in the other column.
void HexEditor::paintCaret(QPainter& painter, qsizetype firstRow) const {
  const qsizetype row = layout_.rowOf(caret_.offset);
  if (row < firstRow || row > firstRow + visibleRows()) return;
  const bool inHex = caret_.column == HexColumn::hex;
  const QRect here = inHex ? layout_.nibbleRect(caret_.offset, caret_.nibble, firstRow)
                           : layout_.byteRect(caret_.offset, HexColumn::character, firstRow);
  const QPen& frame = hasFocus() ? pens_.cursorFrame : pens_.nonFocusCursorFrame;
  painter.setBrush(Qt::NoBrush);
  if (insertMode_) {
    painter.fillRect(QRect(here.left(), here.top(), 2, here.height()), frame.color());
  } else {
    painter.setPen(frame);
    painter.drawRect(here.adjusted(0, 0, -1, -1));
  }
  const HexColumn other = inHex ? HexColumn::character : HexColumn::hex;
  painter.setPen(pens_.focusFrame);
  painter.drawRect(layout_.byteRect(caret_.offset, other, firstRow).adjusted(0, 0, -1, -1));
}

}  // namespace view
