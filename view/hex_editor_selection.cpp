// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// How the hex view selects bytes: Shift with the caret keys, the mouse (dragging scrolls on
// past the edges), Shift+click and select-all.
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>

#include "hex_document.h"
#include "hex_editor.h"

namespace view {

HexEditor::ByteRange HexEditor::selection() const {
  if (!selecting_) return {};
  const qsizetype size = document_.size();
  const qsizetype start = std::min(anchor_, caret_.offset);
  const qsizetype last = std::min(std::max(anchor_, caret_.offset), size - 1);
  if (start >= size || last < start) return {};
  return {start, last + 1};
}

void HexEditor::select(qsizetype start, qsizetype count) {
  if (count <= 0 || start < 0 || start + count > document_.size()) return;
  anchor_ = start;
  selecting_ = true;
  moveCaret(start);  // the start in view first, then as much as fits after it
  moveCaret(start + count - 1);
}

void HexEditor::clearSelection() {
  if (!selecting_) return;
  selecting_ = false;
  viewport()->update();
}

// A move without Shift drops the selection; the first one with Shift anchors it at the caret.
void HexEditor::runKey(HexKey key) {
  if (key.action <= HexAction::documentEnd) {
    if (key.extendsSelection && !selecting_) anchor_ = caret_.offset;
    selecting_ = key.extendsSelection;
    viewport()->update();
  }
  (this->*actionHandlers[static_cast<std::size_t>(key.action)])();
}

void HexEditor::selectAll() {
  if (document_.size() > 0) select(0, document_.size());
}

HexPosition HexEditor::positionAt(QPoint point) const {
  const QPoint content = point + QPoint(horizontalScrollBar()->value(), 0);
  return layout_.hitTest(content, firstVisibleRow());
}

void HexEditor::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const HexPosition hit = positionAt(event->position().toPoint());
  if (event->modifiers().testFlag(Qt::ShiftModifier)) {
    if (!selecting_) anchor_ = caret_.offset;
    selecting_ = true;
  } else {
    anchor_ = hit.offset;
    selecting_ = false;
  }
  dragging_ = true;
  caret_.column = hit.column;
  moveCaret(hit.offset, hit.nibble);
}

void HexEditor::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_ || !event->buttons().testFlag(Qt::LeftButton)) return;
  dragPoint_ = event->position().toPoint();
  dragTo(dragPoint_);
  const bool outside = dragPoint_.y() < 0 || dragPoint_.y() >= viewport()->height();
  if (outside && !autoScroll_->isActive()) autoScroll_->start();
  if (!outside) autoScroll_->stop();
}

void HexEditor::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  dragging_ = false;
  autoScroll_->stop();
}

// The selection runs from the byte pressed on to the byte under the mouse, in the column
// the press chose.
void HexEditor::dragTo(QPoint point) {
  const int bottom = viewport()->height() - 1;
  const QPoint inside(point.x(), std::clamp(point.y(), 0, std::max(0, bottom)));
  const HexPosition hit = positionAt(inside);
  if (hit.offset == caret_.offset && !selecting_) return;
  selecting_ = true;
  moveCaret(hit.offset, caret_.column == HexColumn::hex ? hit.nibble : 0);
}

// While the mouse is held above or below the rows, they scroll one at a time under it.
void HexEditor::autoScroll() {
  if (!dragging_) {
    autoScroll_->stop();
    return;
  }
  QScrollBar* rows = verticalScrollBar();
  rows->setValue(rows->value() + (dragPoint_.y() < 0 ? -1 : 1));
  dragTo(dragPoint_);
}

}  // namespace view
