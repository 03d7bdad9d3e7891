// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Zooming the hex view: the font grows and shrinks in steps and the layout follows it.
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <iterator>

#include "hex_editor.h"

namespace view {

namespace {
constexpr std::array zoomSizes{7, 8, 9, 10, 11, 12, 13, 14, 16, 18, 20, 24, 28, 32, 40, 48};
constexpr int wheelNotch = 120;  // the angle one notch of a common wheel reports
}  // namespace

void HexEditor::zoomIn() {
  const auto larger = std::ranges::upper_bound(zoomSizes, font().pixelSize());
  if (larger != zoomSizes.end()) setFontPixelSize(*larger);
}

void HexEditor::zoomOut() {
  const auto smaller = std::ranges::lower_bound(zoomSizes, font().pixelSize());
  if (smaller != zoomSizes.begin()) setFontPixelSize(*std::prev(smaller));
}

void HexEditor::zoomReset() { setFontPixelSize(fontPixelSize); }

void HexEditor::setFontPixelSize(int pixels) {
  QFont zoomed = font();
  zoomed.setPixelSize(pixels);
  setFont(zoomed);  // the font change lays the view out again
  // Once the scroll bars have settled: a wider view may have brought the horizontal one in.
  QTimer::singleShot(0, this, &HexEditor::ensureCaretVisible);
}

// Touchpads report small steps: they add up to whole notches.
void HexEditor::wheelEvent(QWheelEvent* event) {
  if (!event->modifiers().testFlag(Qt::ControlModifier)) {
    wheelZoom_ = 0;
    QAbstractScrollArea::wheelEvent(event);
    return;
  }
  event->accept();
  wheelZoom_ += event->angleDelta().y();
  for (; wheelZoom_ >= wheelNotch; wheelZoom_ -= wheelNotch) zoomIn();
  for (; wheelZoom_ <= -wheelNotch; wheelZoom_ += wheelNotch) zoomOut();
}

}  // namespace view
