// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QScreen>
#include <QTest>

#include "support/qt_printers.h"
#include "view/hex_document.h"
#include "view/hex_editor.h"

namespace {

using view::HexColumn;

// What a screenshot of the view shows, judged by its pixels.
class Painted : public testing::Test {
 protected:
  view::HexDocument document;
  view::HexEditor editor{document};

  void SetUp() override {
    editor.resize(656, 495);
    document.load(QByteArray(256, '\x88'));
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    editor.clearFocus();
  }
  QImage shot() {
    return editor.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }
  // What the window shows once pending paints are done: grab() would paint afresh, and so
  // would hide a view that never repaints by itself.
  QImage onScreen() {
    QCoreApplication::processEvents();
    const QRect area(editor.viewport()->mapTo(&editor, QPoint(0, 0)), editor.viewport()->size());
    return editor.screen()
        ->grabWindow(editor.winId(), area.x(), area.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  }
  QRect byteRect(qsizetype offset, HexColumn column) const {
    return editor.hexLayout().byteRect(offset, column, editor.firstVisibleRow());
  }
  static int count(const QImage& image, const QRect& rect, const QColor& colour) {
    int n = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
      for (int x = rect.left(); x <= rect.right(); ++x) n += image.pixelColor(x, y) == colour;
    return n;
  }
  // The darkest pixel: the glyph's own colour, as little blended as the font allows.
  static QColor ink(const QImage& image, const QRect& rect) {
    QColor darkest = Qt::white;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
      for (int x = rect.left(); x <= rect.right(); ++x) {
        const QColor c = image.pixelColor(x, y);
        if (c.red() + c.green() + c.blue() < darkest.red() + darkest.green() + darkest.blue())
          darkest = c;
      }
    return darkest;
  }
};

TEST_F(Painted, ChangedBytesArePaleYellowWithMaroonTextAndOthersAlternateBlueAndNavy) {
  QTest::keyClicks(&editor, "1");
  QTest::keyClick(&editor, Qt::Key_Down);
  ASSERT_TRUE(document.isMarked(0));
  const QImage image = shot();
  const QColor changedBackground(255, 255, 168);

  for (const HexColumn column : {HexColumn::hex, HexColumn::character}) {
    const QRect changed = byteRect(0, column);
    EXPECT_GT(count(image, changed, changedBackground), changed.width() * changed.height() / 2);
    EXPECT_EQ(count(image, byteRect(1, column), changedBackground), 0);
  }
  const QColor maroon = ink(image, byteRect(0, HexColumn::hex));
  EXPECT_GT(maroon.red(), maroon.green() + 40);
  EXPECT_GT(maroon.red(), maroon.blue() + 40);

  const QColor navy = ink(image, byteRect(1, HexColumn::hex));  // second column: even
  EXPECT_LT(navy.blue(), 230);
  EXPECT_GT(navy.blue(), navy.red() + 40);
  const QColor blue = ink(image, byteRect(2, HexColumn::hex));  // third column: odd
  EXPECT_EQ(blue.blue(), 255);
  EXPECT_LT(blue.red(), 128);
}

TEST_F(Painted, ASaveTakesTheChangedColoursOffAtOnce) {
  QTest::keyClicks(&editor, "1");
  QTest::keyClick(&editor, Qt::Key_Down);
  const QColor changedBackground(255, 255, 168);
  const QRect changed = byteRect(0, HexColumn::hex);
  ASSERT_GT(count(onScreen(), changed, changedBackground), 0);

  document.markSaved(QStringLiteral("/tmp/saved.bin"));
  const QImage image = onScreen();
  EXPECT_EQ(count(image, image.rect(), changedBackground), 0);
}

TEST_F(Painted, OffsetColumnMarksTheCaretsRow) {
  QTest::keyClick(&editor, Qt::Key_Down);
  const QImage image = shot();
  const int lineHeight = editor.hexLayout().cell().lineHeight;
  EXPECT_EQ(image.pixel(1, 1), editor.colors().offsetBackground.rgb());
  EXPECT_EQ(image.pixel(1, lineHeight + 1), editor.colors().currentOffsetBackground.rgb());
}

// The caret frames its digit, aqua while the view has no focus and navy while it has; a
// dotted frame marks the same byte among the characters.
TEST_F(Painted, CaretFrameFollowsTheFocusAndMirrorsDotted) {
  QTest::keyClick(&editor, Qt::Key_Right);
  const QRect digit = editor.hexLayout().nibbleRect(0, 1, 0);
  EXPECT_EQ(shot().pixelColor(digit.topLeft()), QColor(0, 255, 255));

  editor.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
  editor.setFocus();
  ASSERT_TRUE(editor.hasFocus());
  const QImage focused = shot();
  EXPECT_EQ(focused.pixelColor(digit.topLeft()), QColor(0, 0, 128));

  const QRect mirror = byteRect(0, HexColumn::character);
  const QRect topEdge(mirror.left(), mirror.top(), mirror.width(), 1);
  const int dots = count(focused, topEdge, editor.colors().text);
  EXPECT_GT(dots, 0);
  EXPECT_LT(dots, mirror.width());
}

TEST_F(Painted, InsertModeShowsABarBeforeTheDigit) {
  QTest::keyClick(&editor, Qt::Key_Insert);
  const QRect digit = editor.hexLayout().nibbleRect(0, 0, 0);
  const QImage image = shot();
  EXPECT_EQ(image.pixelColor(digit.left(), digit.center().y()), QColor(0, 255, 255));
  EXPECT_NE(image.pixelColor(digit.right(), digit.top()), QColor(0, 255, 255)) << "no frame";
}

// Selected bytes, changed or not, are drawn in the system highlight colours in both columns,
// and the highlight joins neighbours across the blank between their digits.
TEST_F(Painted, SelectionIsInTheHighlightColoursInBothColumns) {
  QTest::keyClicks(&editor, "1");
  QTest::keyClick(&editor, Qt::Key_Home);
  for (int i = 0; i < 5; ++i) QTest::keyClick(&editor, Qt::Key_Right, Qt::ShiftModifier);
  ASSERT_EQ(editor.selection().size(), 3);
  const QImage image = shot();
  const QColor highlight = editor.colors().selection;
  for (const HexColumn column : {HexColumn::hex, HexColumn::character}) {
    for (const qsizetype offset : {0, 2}) {
      const QRect cell = byteRect(offset, column);
      EXPECT_GT(count(image, cell, highlight), cell.width() * cell.height() / 3) << offset;
    }
    EXPECT_EQ(count(image, byteRect(3, column), highlight), 0);
  }
  const QRect gap = byteRect(0, HexColumn::hex).translated(byteRect(0, HexColumn::hex).width(), 0);
  EXPECT_EQ(image.pixelColor(gap.left() + 1, gap.center().y()), highlight);
  EXPECT_NE(image.pixelColor(byteRect(2, HexColumn::hex).right() + 2, gap.center().y()), highlight);
}

}  // namespace
