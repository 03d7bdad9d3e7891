// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QTest>
#include <QWheelEvent>
#include <functional>

#include "view/hex_document.h"
#include "view/hex_editor.h"

namespace {

using view::HexEditor;

// Zooms the editor by keys and by wheel events and checks that the layout's cell keeps matching
// the font. Each case runs a gesture, compares the new font size with the default and then presses
// Ctrl+0, which must restore both size and cell. The wheel events are built by hand and sent
// straight to the viewport, with the turn given as an angle where 120 is one notch of a common
// mouse wheel. A separate test makes sure that the wheel without Ctrl scrolls and leaves the font
// alone.
void ctrlWheel(HexEditor& editor, int angle) {
  const QPointF at(10, 10);
  QWheelEvent wheel(at, editor.viewport()->mapToGlobal(at), {}, {0, angle}, Qt::NoButton,
                    Qt::ControlModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(editor.viewport(), &wheel);
}

struct ZoomCase {
  const char* name;
  std::function<void(HexEditor&)> gesture;
  // Gives the direction alone, so the cases hold whatever the size of a zoom step.
  int direction;  // +1 larger, -1 smaller, 0 the view's own size
  friend void PrintTo(const ZoomCase& c, std::ostream* out) { *out << c.name; }
};

class Zoom : public testing::TestWithParam<ZoomCase> {
 protected:
  view::HexDocument document;
  HexEditor editor{document};
};

// The rows and cells follow the font; Ctrl+0 brings back the 13-pixel font and its layout.
TEST_P(Zoom, TheLayoutFollowsTheFontAndCtrl0RestoresIt) {
  document.load(QByteArray(4096, '\0'));
  // Taken before the gesture, as the cell that Ctrl+0 has to bring back.
  const view::CellMetrics before = editor.hexLayout().cell();
  GetParam().gesture(editor);
  const int size = editor.font().pixelSize();
  // Compares two orderings: a size above the default gives "greater", just as 1 <=> 0 does.
  EXPECT_EQ(size <=> HexEditor::fontPixelSize, GetParam().direction <=> 0);
  // Measured from the editor's current font, so a layout still holding the old cell after a zoom
  // fails here.
  const QFontMetrics metrics(editor.font());
  EXPECT_EQ(editor.hexLayout().cell().lineHeight, metrics.height());
  EXPECT_EQ(editor.hexLayout().cell().charWidth, metrics.horizontalAdvance(u'0'));

  QTest::keyClick(&editor, Qt::Key_0, Qt::ControlModifier);
  EXPECT_EQ(editor.font().pixelSize(), HexEditor::fontPixelSize);
  EXPECT_EQ(editor.hexLayout().cell().lineHeight, before.lineHeight);
  EXPECT_EQ(editor.hexLayout().cell().charWidth, before.charWidth);
}

constexpr Qt::KeyboardModifiers ctrl = Qt::ControlModifier;

// The keypad's plus arrives with KeypadModifier set as well, so a test for exactly Ctrl would miss
// it. On many keyboards plus is Shift and the equals key, hence the case without Shift.
INSTANTIATE_TEST_SUITE_P(
    KeysAndWheel, Zoom,
    testing::Values(
        ZoomCase{"CtrlPlus", [](HexEditor& e) { QTest::keyClick(&e, Qt::Key_Plus, ctrl); }, 1},
        ZoomCase{"CtrlEquals", [](HexEditor& e) { QTest::keyClick(&e, Qt::Key_Equal, ctrl); }, 1},
        ZoomCase{"CtrlMinus", [](HexEditor& e) { QTest::keyClick(&e, Qt::Key_Minus, ctrl); }, -1},
        ZoomCase{"KeypadPlus",
                 [](HexEditor& e) { QTest::keyClick(&e, Qt::Key_Plus, ctrl | Qt::KeypadModifier); },
                 1},
        ZoomCase{"WheelUp", [](HexEditor& e) { ctrlWheel(e, 120); }, 1},
        ZoomCase{"WheelDownTwice",
                 [](HexEditor& e) {
                   ctrlWheel(e, -120);
                   ctrlWheel(e, -120);
                 },
                 -1},
        ZoomCase{"HalfNotchesAddUp",
                 [](HexEditor& e) {
                   // Fine-grained wheels send less than 120 at a time. A view that dropped such
                   // small turns would stay at its default size and fail.
                   ctrlWheel(e, 60);
                   ctrlWheel(e, 60);
                 },
                 1},
        ZoomCase{"InAndOutAgain",
                 [](HexEditor& e) {
                   // One step in and one step out must cancel exactly, as direction 0 asks for the
                   // default size itself.
                   QTest::keyClick(&e, Qt::Key_Plus, ctrl);
                   QTest::keyClick(&e, Qt::Key_Minus, ctrl);
                 },
                 0},
        ZoomCase{"StopsAtTheLargest",
                 [](HexEditor& e) {
                   // After forty presses the cell must still match the font, and a single Ctrl+0
                   // must be enough to get back.
                   for (int i = 0; i < 40; ++i) QTest::keyClick(&e, Qt::Key_Plus, ctrl);
                 },
                 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ZoomWheel, WithoutCtrlTheWheelScrolls) {
  view::HexDocument document;
  HexEditor editor{document};
  editor.resize(656, 495);
  // 4096 bytes make 256 rows, far more than fit into the window, so one notch down has room to
  // scroll.
  document.load(QByteArray(4096, '\0'));
  const QPointF at(10, 10);
  QWheelEvent wheel(at, editor.viewport()->mapToGlobal(at), {}, {0, -120}, Qt::NoButton, {},
                    Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(editor.viewport(), &wheel);
  EXPECT_EQ(editor.font().pixelSize(), HexEditor::fontPixelSize);
  EXPECT_GT(editor.firstVisibleRow(), 0);
}

}  // namespace
