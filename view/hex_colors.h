// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QPalette>
#include <QPen>

namespace view {

// The hex view's colour set. The fixed colours are its own; the rest follow the system
// palette (window, button face, button highlight, button shadow, window text, highlight).
struct HexColors {
  QColor background;
  QColor text;
  QColor changedBackground{255, 255, 168};
  QColor changedText{128, 0, 0};
  QColor oddColumn{0, 0, 255};
  QColor evenColumn{0, 0, 128};
  QColor offset{Qt::black};
  QColor offsetBackground;
  QColor currentOffset;
  QColor currentOffsetBackground;
  QColor cursorFrame{0, 0, 128};
  QColor nonFocusCursorFrame{0, 255, 255};
  QColor selection;
  QColor selectionText;

  [[nodiscard]] static HexColors fromPalette(const QPalette& palette) {
    HexColors colors;
    colors.background = palette.color(QPalette::Base);
    colors.text = palette.color(QPalette::Text);
    colors.offsetBackground = palette.color(QPalette::Button);
    colors.currentOffset = palette.color(QPalette::Light);
    colors.currentOffsetBackground = palette.color(QPalette::Dark);
    colors.selection = palette.color(QPalette::Highlight);
    colors.selectionText = palette.color(QPalette::HighlightedText);
    return colors;
  }
};

// The pens painting needs, made once per colour set so that painting a byte allocates none.
struct HexPens {
  QPen oddColumn;
  QPen evenColumn;
  QPen changed;
  QPen text;
  QPen offset;
  QPen currentOffset;
  QPen cursorFrame;
  QPen nonFocusCursorFrame;
  QPen focusFrame;
  QPen selectionText;

  explicit HexPens(const HexColors& colors)
      : oddColumn(colors.oddColumn),
        evenColumn(colors.evenColumn),
        changed(colors.changedText),
        text(colors.text),
        offset(colors.offset),
        currentOffset(colors.currentOffset),
        cursorFrame(colors.cursorFrame),
        nonFocusCursorFrame(colors.nonFocusCursorFrame),
        focusFrame(colors.text, 1, Qt::DotLine),
        selectionText(colors.selectionText) {}
};

}  // namespace view
