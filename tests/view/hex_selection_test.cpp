// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QTest>
#include <functional>

#include "support/qt_printers.h"
#include "view/hex_document.h"
#include "view/hex_editor.h"

namespace {

using view::HexColumn;
using view::HexEditor;

// Sends real key and mouse events to a shown editor and checks which byte range ends up selected.
// Small helpers turn byte offsets into viewport points and wrap the events, and each case is a
// gesture built from them with the range it must leave. A selection runs between an anchor and the
// caret and includes the bytes at both ends, whichever comes first. A last test holds a drag below
// the viewport and waits for the editor to scroll by itself.
constexpr Qt::KeyboardModifiers none = Qt::NoModifier;
constexpr Qt::KeyboardModifiers shift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;

void press(HexEditor& editor, Qt::Key key, Qt::KeyboardModifiers modifiers = none) {
  QTest::keyClick(&editor, key, modifiers);
}

// Asks the layout for the byte's rectangle, so tests need no pixel numbers. The point depends on
// the current scroll position and must be computed anew once the view has scrolled.
QPoint at(const HexEditor& editor, qsizetype offset, HexColumn column = HexColumn::hex) {
  return editor.hexLayout().byteRect(offset, column, editor.firstVisibleRow()).center();
}

void click(HexEditor& editor, QPoint point, Qt::KeyboardModifiers modifiers = none) {
  QTest::mouseClick(editor.viewport(), Qt::LeftButton, modifiers, point);
}

// QTest moves the mouse without its buttons, so the drag's move is sent as the system would.
void drag(HexEditor& editor, QPoint from, QPoint to) {
  QTest::mousePress(editor.viewport(), Qt::LeftButton, none, from);
  // A move is caused by no button, hence NoButton, but the left one is listed as held down, which
  // is what makes this a drag.
  QMouseEvent move(QEvent::MouseMove, to, editor.viewport()->mapToGlobal(to), Qt::NoButton,
                   Qt::LeftButton, none);
  QCoreApplication::sendEvent(editor.viewport(), &move);
  QTest::mouseRelease(editor.viewport(), Qt::LeftButton, none, to);
}

class Selecting : public testing::Test {
 protected:
  view::HexDocument document;
  HexEditor editor{document};

  void SetUp() override {
    editor.resize(656, 495);
    document.load(QByteArray(256, '\0'));
    editor.show();
    // Stops the test if the window never appears, before any event is sent to it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
  }
};

struct SelectionCase {
  const char* name;
  std::function<void(HexEditor&)> gesture;
  qsizetype start;
  // An empty selection is expected as 0, 0 wherever the caret is, as in the case that clicks on
  // byte 7.
  qsizetype end;  // one past the last selected byte; start == end: nothing selected
  friend void PrintTo(const SelectionCase& c, std::ostream* out) { *out << c.name; }
};

class Selection : public Selecting, public testing::WithParamInterface<SelectionCase> {};

TEST_P(Selection, CoversTheBytesFromTheAnchorToTheCaret) {
  GetParam().gesture(editor);
  const HexEditor::ByteRange selected = editor.selection();
  EXPECT_EQ(selected.start, GetParam().start);
  EXPECT_EQ(selected.end, GetParam().end);
  // Selecting must not edit. TypingDropsIt passes this too, since the digit it types equals the
  // one already there.
  EXPECT_EQ(document.size(), 256);
  EXPECT_FALSE(document.isModified());
}

INSTANTIATE_TEST_SUITE_P(
    KeysAndMouse, Selection,
    testing::Values(
        SelectionCase{"NothingAtFirst", [](HexEditor&) {}, 0, 0},
        SelectionCase{"ShiftRightTakesTheByteUnderTheCaret",
                      [](HexEditor& e) { press(e, Qt::Key_Right, shift); }, 0, 1},
        SelectionCase{"ShiftRightOntoTheNextByte",
                      [](HexEditor& e) {
                        // The first press selects the byte under the caret and the second adds the
                        // next one, so two presses give 0 to 2, not 0 to 3.
                        press(e, Qt::Key_Right, shift);
                        press(e, Qt::Key_Right, shift);
                      },
                      0, 2},
        SelectionCase{"ShiftEndToTheRowsEnd", [](HexEditor& e) { press(e, Qt::Key_End, shift); }, 0,
                      16},
        SelectionCase{"ShiftDownAndBackUp",
                      [](HexEditor& e) {
                        // The plain Down puts the anchor on byte 16. The caret then goes to 32, 48
                        // and back to 32, whose byte is included, so the end is 33.
                        press(e, Qt::Key_Down);
                        press(e, Qt::Key_Down, shift);
                        press(e, Qt::Key_Down, shift);
                        press(e, Qt::Key_Up, shift);
                      },
                      16, 33},
        SelectionCase{"ShiftLeftGrowsBackwards",
                      [](HexEditor& e) {
                        // After Tab, five presses of Right put the caret on byte 5. Two steps back
                        // reach byte 3, and the anchor's byte stays selected, giving 3 to 6.
                        press(e, Qt::Key_Tab);
                        for (int i = 0; i < 5; ++i) press(e, Qt::Key_Right);
                        press(e, Qt::Key_Left, shift);
                        press(e, Qt::Key_Left, shift);
                      },
                      3, 6},
        SelectionCase{"CtrlShiftEndToTheLastByte",
                      [](HexEditor& e) {
                        press(e, Qt::Key_Down);
                        press(e, Qt::Key_End, ctrlShift);
                      },
                      16, 256},
        SelectionCase{"ShiftPageDownThenCtrlShiftHome",
                      [](HexEditor& e) {
                        // The caret crosses the anchor on byte 16: the bytes below it are released
                        // and those above are taken, with byte 16 itself kept, hence the end of
                        // 17.
                        press(e, Qt::Key_Down);
                        press(e, Qt::Key_PageDown, shift);
                        press(e, Qt::Key_Home, ctrlShift);
                      },
                      0, 17},
        SelectionCase{"AMoveWithoutShiftDropsIt",
                      [](HexEditor& e) {
                        press(e, Qt::Key_Down, shift);
                        press(e, Qt::Key_Right);
                      },
                      0, 0},
        SelectionCase{"CtrlASelectsAll",
                      [](HexEditor& e) { press(e, Qt::Key_A, Qt::ControlModifier); }, 0, 256},
        SelectionCase{"DragOverHexDigits", [](HexEditor& e) { drag(e, at(e, 3), at(e, 40)); }, 3,
                      41},
        SelectionCase{"DragBackwardsOverCharacters",
                      [](HexEditor& e) {
                        drag(e, at(e, 40, HexColumn::character), at(e, 3, HexColumn::character));
                      },
                      3, 41},
        SelectionCase{"AClickSelectsNothing", [](HexEditor& e) { click(e, at(e, 7)); }, 0, 0},
        SelectionCase{"ShiftClickExtendsFromTheCaret",
                      [](HexEditor& e) {
                        // The second Shift+click moves the end from 21 to 31 while the anchor
                        // stays on byte 5.
                        click(e, at(e, 5));
                        click(e, at(e, 20), shift);
                        click(e, at(e, 30), shift);
                      },
                      5, 31},
        SelectionCase{"AClickDropsASelection",
                      [](HexEditor& e) {
                        press(e, Qt::Key_A, Qt::ControlModifier);
                        click(e, at(e, 9));
                      },
                      0, 0},
        SelectionCase{"TypingDropsIt",
                      [](HexEditor& e) {
                        press(e, Qt::Key_Right, shift);
                        QTest::keyClicks(&e, "0");  // the digit already there: no edit
                      },
                      0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Selecting, DraggingBelowTheRowsScrollsOnAndExtends) {
  // Replaces the fixture's 16 rows with 256, so that there is something to scroll to.
  document.load(QByteArray(4096, '\0'));
  QTest::mousePress(editor.viewport(), Qt::LeftButton, none, at(editor, 2));
  const QPoint below(at(editor, 2).x(), editor.viewport()->height() + 20);
  QMouseEvent move(QEvent::MouseMove, below, editor.viewport()->mapToGlobal(below), Qt::NoButton,
                   Qt::LeftButton, none);
  QCoreApplication::sendEvent(editor.viewport(), &move);
  // No more mouse events are sent: qWait() runs the event loop, and the scrolling must go on from
  // there. The loop gives up after about two seconds, so a view that stands still fails below
  // instead of hanging.
  for (int i = 0; i < 100 && editor.firstVisibleRow() < 3; ++i) QTest::qWait(20);
  QTest::mouseRelease(editor.viewport(), Qt::LeftButton, none, below);

  EXPECT_GE(editor.firstVisibleRow(), 3);
  const HexEditor::ByteRange selected = editor.selection();
  EXPECT_EQ(selected.start, 2);
  // The selection must follow the scrolling: with row 3 at the top the end has to lie beyond 23 *
  // 16 = 368.
  EXPECT_GT(selected.end, (editor.firstVisibleRow() + 20) * 16) << "down to the rows shown";
}

}  // namespace
