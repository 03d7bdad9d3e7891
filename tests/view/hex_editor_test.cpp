// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <vector>

#include "hex_position_printer.h"
#include "support/qt_printers.h"
#include "view/hex_document.h"
#include "view/hex_editor.h"
#include "view/hex_editor_pane.h"
#include "view/hex_glyphs.h"

namespace {

using view::HexColumn;
using view::HexEditor;
using view::HexPosition;

// Feeds key, mouse and focus events to a HexEditor and checks the document's bytes and marks, the
// undo steps, the caret, the scrolling and when the focus leaves. Most tests share a fixture with
// a hidden editor over one document at 16 bytes a row; those that depend on real geometry or focus
// show a window first. The tables give keys and expected results, and the test bodies replay them.
// A caret position is an offset, a column and a digit, where digit 0 is the high one, and the
// expected offsets follow from the row width.
void press(QWidget& widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(&widget, key, modifiers);
}

// Types text the way a keyboard delivers it, also characters outside Latin-1.
void type(QWidget& widget, const QString& text) {
  // The key code is unknown and only the event's text carries the character, so the editor has to
  // read the text.
  for (const QChar typed : text)
    QTest::sendKeyEvent(QTest::Click, &widget, Qt::Key_unknown, QString(typed), Qt::NoModifier);
}

// The document comes first because the editor is built on it and must be destroyed before it. The
// editor stays hidden unless a test shows it, as key events reach it either way.
class Editor : public testing::Test {
 protected:
  view::HexDocument document;
  HexEditor editor{document};

  void SetUp() override {
    editor.resize(656, 495);
    // Fixes the row width, so that expected offsets such as 16, 31 or 48 do not depend on the font
    // or the window size.
    editor.setBytesPerRow(16);
  }
  // One flag for each byte of the current document, so the string grows and shrinks with it: five
  // bytes without marks give 00000.
  QString marks() const {
    QString flags;
    for (qsizetype i = 0; i < document.size(); ++i) flags += document.isMarked(i) ? u'1' : u'0';
    return flags;
  }
};

// Keys typed from the start of the four initial bytes, with the bytes, the marks and the number of
// undo steps they must produce.
struct EditCase {
  const char* name;
  std::function<void(QWidget&)> keys;
  QByteArray expected;
  // Matches the length after the keys, not the initial one.
  const char* expectedMarks;
  int undoSteps;
  friend void PrintTo(const EditCase& edit, std::ostream* out) { *out << edit.name; }
};

// Takes its parameter through WithParamInterface because Editor already derives from
// testing::Test.
class Edit : public Editor, public testing::WithParamInterface<EditCase> {};

const QByteArray initialBytes("\x00\x11\x22\x33", 4);

// Each kind of edit, then undone step by step back to the start, then redone.
TEST_P(Edit, ChangesTheBytesAndUndoesAndRedoesInItsSteps) {
  document.load(initialBytes);
  GetParam().keys(editor);
  EXPECT_EQ(document.bytes().toHex(), GetParam().expected.toHex());
  EXPECT_EQ(marks(), QString::fromLatin1(GetParam().expectedMarks));

  // Undo goes through the editor's own shortcut, so the key handling is tested along with the
  // history.
  for (int i = 0; i < GetParam().undoSteps; ++i) press(editor, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(document.bytes().toHex(), initialBytes.toHex());
  // Undo must restore the marks as well as the values, and the length is four again.
  EXPECT_EQ(marks(), QStringLiteral("0000"));
  EXPECT_FALSE(document.undoStack().canUndo()) << "more steps than expected";

  // Alternates between the two redo shortcuts, Ctrl+Y first; a case with one step uses only that
  // one.
  for (int i = 0; i < GetParam().undoSteps; ++i) {
    if (i % 2 == 0)
      press(editor, Qt::Key_Y, Qt::ControlModifier);
    else
      press(editor, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  }
  EXPECT_EQ(document.bytes().toHex(), GetParam().expected.toHex());
  // The redone edit may have changed the length. Equality is allowed, since in insert mode the
  // caret may stand one past the last byte.
  EXPECT_LE(editor.caret().offset, document.size());
}

// Digits 12345 fill two bytes and then replace the high digit of 22, giving 52: three bytes
// touched, three marks and three steps. Keys that are not hex digits are skipped without moving
// the caret, so in the string with one valid digit the 7 still lands on byte 0 and makes 70.
// Overwritten bytes get a mark, inserted ones do not.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, Edit,
    testing::Values(EditCase{"HexDigitsOverwriteOneByte",
                             [](QWidget& w) { QTest::keyClicks(&w, "a5"); },
                             QByteArray("\xA5\x11\x22\x33", 4), "1000", 1},
                    EditCase{"HexDigitsRunOnIntoTheNextBytes",
                             [](QWidget& w) { QTest::keyClicks(&w, "12345"); },
                             QByteArray("\x12\x34\x52\x33", 4), "1110", 3},
                    EditCase{"CharactersOverwrite",
                             [](QWidget& w) {
                               // Tab moves to the characters, where each key replaces a whole byte
                               // and is a step of its own.
                               press(w, Qt::Key_Tab);
                               type(w, QStringLiteral("H\u00C0"));
                             },
                             QByteArray("H\xC0\x22\x33", 4), "1100", 2},
                    EditCase{"CharactersBeyondLatin1AreNotTyped",
                             [](QWidget& w) {
                               // Neither of the first two characters has a Latin-1 byte. They
                               // leave the caret where it is, so the exclamation mark goes to byte
                               // 0.
                               press(w, Qt::Key_Tab);
                               type(w, QStringLiteral("\u0416\u20AC!"));
                             },
                             QByteArray("!\x11\x22\x33", 4), "1000", 1},
                    EditCase{"NonHexKeysInTheHexColumnAreNotTyped",
                             [](QWidget& w) { QTest::keyClicks(&w, "g-x 7"); },
                             QByteArray("\x70\x11\x22\x33", 4), "1000", 1},
                    EditCase{"InsertModeInsertsATypedByte",
                             [](QWidget& w) {
                               // The A inserts A0 before byte 0, and the B turns that same byte
                               // into AB instead of inserting another.
                               press(w, Qt::Key_Insert);
                               QTest::keyClicks(&w, "AB");
                             },
                             QByteArray("\xAB\x00\x11\x22\x33", 5), "00000", 1},
                    EditCase{"InsertModeInsertsCharacters",
                             [](QWidget& w) {
                               // Two digit steps reach byte 1, and the Tab keeps that offset, so
                               // the character goes in between 00 and 11.
                               press(w, Qt::Key_Right);
                               press(w, Qt::Key_Right);
                               press(w, Qt::Key_Insert);
                               press(w, Qt::Key_Tab);
                               QTest::keyClicks(&w, "Z");
                             },
                             QByteArray("\x00Z\x11\x22\x33", 5), "00000", 1},
                    EditCase{"InsertModeAppendsAtTheEnd",
                             [](QWidget& w) {
                               // Insert mode has to come first: only then does Ctrl+End go to
                               // offset 4, one past the last byte. The single digit appends 90,
                               // with a low digit of zero.
                               press(w, Qt::Key_Insert);
                               press(w, Qt::Key_End, Qt::ControlModifier);
                               QTest::keyClicks(&w, "9");
                             },
                             QByteArray("\x00\x11\x22\x33\x90", 5), "00000", 1},
                    EditCase{"TwoBytesTypedAtOneOffsetAreTwoSteps",
                             [](QWidget& w) {
                               // After AB the caret is on byte 1, and two Lefts return it to the
                               // high digit of byte 0. CD then changes the same byte, but as a
                               // separate step: undo stops at AB before it reaches 00.
                               QTest::keyClicks(&w, "AB");
                               press(w, Qt::Key_Left);
                               press(w, Qt::Key_Left);
                               QTest::keyClicks(&w, "CD");
                             },
                             QByteArray("\xCD\x11\x22\x33", 4), "1000", 2},
                    EditCase{"ASecondDigitAfterAnUnchangedFirstIsItsOwnStep",
                             [](QWidget& w) {
                               // The second A finds an A there and is no edit, so the C alone
                               // turns AB into AC. It must not join the earlier step of the same
                               // byte, or one undo would jump from AC to 00.
                               QTest::keyClicks(&w, "AB");
                               press(w, Qt::Key_Left);
                               press(w, Qt::Key_Left);
                               QTest::keyClicks(&w, "AC");
                             },
                             QByteArray("\xAC\x11\x22\x33", 4), "1000", 2},
                    EditCase{"InsertModeSecondDigitKeepingTheValue",
                             [](QWidget& w) {
                               // The D inserts D0, and the 0 leaves it as it is: still one step.
                               press(w, Qt::Key_Insert);
                               QTest::keyClicks(&w, "D0");
                             },
                             QByteArray("\xD0\x00\x11\x22\x33", 5), "00000", 1},
                    EditCase{"DeleteRemovesTheByteAtTheCaret",
                             [](QWidget& w) {
                               // Among the characters one Right is a whole byte, so Delete takes
                               // out byte 1.
                               press(w, Qt::Key_Tab);
                               press(w, Qt::Key_Right);
                               press(w, Qt::Key_Delete);
                             },
                             QByteArray("\x00\x22\x33", 3), "000", 1},
                    EditCase{"BackspaceRemovesTheByteBefore",
                             [](QWidget& w) {
                               // In overwrite mode Ctrl+End stops on the last byte, 33, so
                               // Backspace removes the 22 before it and not the last byte.
                               press(w, Qt::Key_End, Qt::ControlModifier);
                               press(w, Qt::Key_Backspace);
                             },
                             QByteArray("\x00\x11\x33", 3), "000", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike EditCase, lists the bytes after each undo, so a wrong boundary between two steps shows
// even when the final state is right.
struct UndoStepsCase {
  const char* name;
  QByteArray initial;
  std::function<void(QWidget&)> keys;
  std::vector<QByteArray> history;  // the bytes after the keys, then after each undo
  friend void PrintTo(const UndoStepsCase& c, std::ostream* out) { *out << c.name; }
};

class UndoSteps : public Editor, public testing::WithParamInterface<UndoStepsCase> {};

// Only the two digits of one byte share an undo step; a character typed is a step of its own,
// over the same byte too, and so is one typed over a byte whose first digit was just typed.
TEST_P(UndoSteps, EachTypedByteUndoesOnItsOwn) {
  // The first entry is the state right after typing, which is why the undo loop starts at 1 and
  // runs once less than there are entries.
  const std::vector<QByteArray>& history = GetParam().history;
  document.load(GetParam().initial);
  GetParam().keys(editor);
  EXPECT_EQ(document.bytes().toHex(' '), history.front().toHex(' '));
  for (std::size_t step = 1; step < history.size(); ++step) {
    press(editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(document.bytes().toHex(' '), history[step].toHex(' ')) << "after undo " << step;
  }
  EXPECT_FALSE(document.undoStack().canUndo()) << "more steps than expected";
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, UndoSteps,
    testing::Values(UndoStepsCase{"CharactersOverOneByteAfterALeft",
                                  QByteArray(2, '\0'),
                                  [](QWidget& w) {
                                    // The a moves the caret to byte 1 and the Left brings it back,
                                    // so the b lands on the same byte. Undo has to pass through a
                                    // before it reaches zero.
                                    press(w, Qt::Key_Tab);
                                    QTest::keyClicks(&w, "a");
                                    press(w, Qt::Key_Left);
                                    QTest::keyClicks(&w, "b");
                                  },
                                  {QByteArray("b\0", 2), QByteArray("a\0", 2),
                                   QByteArray(2, '\0')}},
                    UndoStepsCase{"CharactersOverTheLastByte",
                                  QByteArray("XY"),
                                  [](QWidget& w) {
                                    // On the last byte the caret cannot move on in overwrite mode,
                                    // so the b replaces the a without any key in between, and
                                    // still makes a second step.
                                    press(w, Qt::Key_Tab);
                                    press(w, Qt::Key_End, Qt::ControlModifier);
                                    QTest::keyClicks(&w, "ab");
                                  },
                                  {QByteArray("Xb"), QByteArray("Xa"), QByteArray("XY")}},
                    UndoStepsCase{"ACharacterOverAByteWithOneDigitTyped",
                                  QByteArray("."),
                                  [](QWidget& w) {
                                    // The dot is 2E, and the digit e makes it EE with the caret
                                    // left on the low digit. Z then replaces the whole byte; were
                                    // it taken for the second digit, both edits would share a step
                                    // and EE would be missing from the history.
                                    QTest::keyClicks(&w, "e");
                                    press(w, Qt::Key_Tab);
                                    QTest::keyClicks(&w, "Z");
                                  },
                                  {QByteArray("Z"), QByteArray("\xEE"), QByteArray(".")}},
                    UndoStepsCase{"BothDigitsOfOneByte",
                                  QByteArray(2, '\0'),
                                  [](QWidget& w) { QTest::keyClicks(&w, "a5"); },
                                  {QByteArray("\xA5\0", 2), QByteArray(2, '\0')}}),
    [](const auto& info) { return std::string(info.param.name); });

// Digits count in either case, and equal digits still move the caret: two of them lead to the next
// byte with no edit behind them.
TEST_F(Editor, TypingTheDigitAlreadyThereChangesNothingButMovesOn) {
  document.load(QByteArray(32, '\xFF'));
  QSignalSpy changes(&document, &view::HexDocument::changed);
  QTest::keyClicks(&editor, "fF");
  EXPECT_EQ(changes.count(), 0);
  EXPECT_FALSE(document.isModified());
  EXPECT_FALSE(document.isMarked(0));
  EXPECT_EQ(editor.caret(), (HexPosition{1, HexColumn::hex, 0}));
}

// Two digits typed in insert mode, and how many change notices they must raise between them.
struct InsertedByteCase {
  const char* name;
  const char* digits;
  int notices;
  QByteArray expected;
  friend void PrintTo(const InsertedByteCase& c, std::ostream* out) { *out << c.name; }
};

class InsertedByte : public Editor, public testing::WithParamInterface<InsertedByteCase> {};

// The first digit inserts the byte; the second changes it in place or, keeping its value,
// changes nothing: no notice of the byte taken out and put back, one undo step for the byte.
TEST_P(InsertedByte, RaisesOneNoticePerDigitThatChangesIt) {
  document.load(initialBytes);
  press(editor, Qt::Key_Insert);
  // Attached after the load and the switch to insert mode, so only the digits are counted.
  QSignalSpy changes(&document, &view::HexDocument::changed);
  QTest::keyClicks(&editor, GetParam().digits);
  EXPECT_EQ(changes.count(), GetParam().notices);
  EXPECT_EQ(document.bytes().toHex(), GetParam().expected.toHex());
  EXPECT_FALSE(document.isMarked(0)) << "an inserted byte has no earlier value";
  // Insertion and second digit form one step, whether or not the second digit changed anything.
  EXPECT_EQ(document.undoStack().count(), 1);
  EXPECT_EQ(editor.caret(), (HexPosition{1, HexColumn::hex, 0}));
}

// D0 starts as D0, so its second digit changes nothing and one notice is raised. AB starts as A0
// and becomes AB, which makes two.
INSTANTIATE_TEST_SUITE_P(SecondDigit, InsertedByte,
                         testing::Values(InsertedByteCase{"KeptByItsSecondDigit", "D0", 1,
                                                          QByteArray("\xD0\x00\x11\x22\x33", 5)},
                                         InsertedByteCase{"ChangedByItsSecondDigit", "AB", 2,
                                                          QByteArray("\xAB\x00\x11\x22\x33", 5)}),
                         [](const auto& info) { return std::string(info.param.name); });

// The division drops a row that is cut off at the bottom, so the caret's row counts as shown only
// when it fits completely.
bool caretRowShown(const HexEditor& editor) {
  const qsizetype row = editor.hexLayout().rowOf(editor.caret().offset);
  const int rows = editor.viewport()->height() / editor.hexLayout().cell().lineHeight;
  return row >= editor.firstVisibleRow() && row < editor.firstVisibleRow() + rows;
}

// An edit that adds a row makes the scroll bars appear; the rows they take must not hide the
// caret.
TEST_F(Editor, TheCaretStaysInSightWhenAnEditBringsTheScrollBars) {
  editor.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
  // Measured before the load, while no scroll bar takes any height from the viewport.
  const int rows = editor.viewport()->height() / editor.hexLayout().cell().lineHeight;
  // Exactly fills the view: with 20 rows this would be 320 bytes, and one more byte would need row
  // 21.
  document.load(QByteArray(qsizetype{rows} * 16, '\0'));
  // Without this precondition the digit below would not be what brings the bar.
  ASSERT_FALSE(editor.verticalScrollBar()->isVisible());
  press(editor, Qt::Key_Insert);
  // In insert mode this is the offset past the last byte, so the digit appends and starts a new
  // row.
  press(editor, Qt::Key_End, Qt::ControlModifier);
  QTest::keyClicks(&editor, "1");
  EXPECT_TRUE(caretRowShown(editor));
}

// The bar takes its rows from the view beside it.
TEST_F(Editor, OpeningTheFindBarKeepsTheCaretInSight) {
  view::HexEditorPane pane(document);
  // Hides the fixture's editor of the same name. The pane has an editor of its own over the same
  // document, which is why the row width is set again below.
  HexEditor& editor = *pane.editor();
  pane.resize(656, 495);
  editor.setBytesPerRow(16);
  pane.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));
  document.load(QByteArray(4096, '\0'));
  const int rows = editor.viewport()->height() / editor.hexLayout().cell().lineHeight;
  // One press fewer than there are full rows puts the caret on the lowest of them, the first to be
  // covered when the view gets shorter.
  for (int i = 1; i < rows; ++i) press(editor, Qt::Key_Down);
  ASSERT_TRUE(caretRowShown(editor));
  press(editor, Qt::Key_F, Qt::ControlModifier);
  EXPECT_TRUE(caretRowShown(editor));
}

// The 1 and the 2 make the last byte 12. The caret has nowhere to go and returns to its high
// digit, so the 3 gives 32; the document must not grow.
TEST_F(Editor, OverwriteAtTheLastByteStaysOnIt) {
  document.load(QByteArray(2, '\0'));
  press(editor, Qt::Key_End, Qt::ControlModifier);
  QTest::keyClicks(&editor, "123");
  EXPECT_EQ(document.bytes().toHex(), QByteArray("0032"));
  EXPECT_EQ(document.size(), 2);
}

// A key sequence from offset 0 in the hex column, and the caret position it must end on.
struct MoveCase {
  const char* name;
  std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
  HexPosition expected;
  friend void PrintTo(const MoveCase& move, std::ostream* out) { *out << move.name; }
};

class CaretMove : public Editor, public testing::WithParamInterface<MoveCase> {};

TEST_P(CaretMove, LandsWhereTheKeysSay) {
  document.load(QByteArray(256, '\0'));
  for (const auto& [key, modifiers] : GetParam().keys) press(editor, key, modifiers);
  EXPECT_EQ(editor.caret(), GetParam().expected);
  // Moving past either end or toggling insert mode must neither add bytes nor count as a change.
  EXPECT_EQ(document.size(), 256);
  EXPECT_FALSE(document.isModified());
}

constexpr Qt::KeyboardModifiers none = Qt::NoModifier;
constexpr Qt::KeyboardModifiers ctrl = Qt::ControlModifier;

// The 256 bytes make 16 rows, and the last starts at 240. Down from the low digit of byte 0 gives
// byte 16 with the digit kept, while End goes to the high digit of the row's last byte, 31 in the
// second row. Moving to the characters and back forgets the digit, so the low one becomes the high
// one. Insert mode allows offset 256; leaving it pulls the caret back to 255.
INSTANTIATE_TEST_SUITE_P(
    Keys, CaretMove,
    testing::Values(
        MoveCase{"RightStepsOverDigits", {{Qt::Key_Right, none}}, {0, HexColumn::hex, 1}},
        MoveCase{"TwoRightsMakeAByte",
                 {{Qt::Key_Right, none}, {Qt::Key_Right, none}},
                 {1, HexColumn::hex, 0}},
        MoveCase{"LeftBackIntoTheLowDigit",
                 {{Qt::Key_Right, none}, {Qt::Key_Right, none}, {Qt::Key_Left, none}},
                 {0, HexColumn::hex, 1}},
        MoveCase{"LeftAtTheStartStays", {{Qt::Key_Left, none}}, {0, HexColumn::hex, 0}},
        MoveCase{"UpOnTheFirstRowStays", {{Qt::Key_Up, none}}, {0, HexColumn::hex, 0}},
        MoveCase{"DownKeepsTheDigit",
                 {{Qt::Key_Right, none}, {Qt::Key_Down, none}},
                 {16, HexColumn::hex, 1}},
        MoveCase{"DownOnTheLastRowStays",
                 {{Qt::Key_End, ctrl}, {Qt::Key_Down, none}},
                 {255, HexColumn::hex, 0}},
        MoveCase{"EndOfRow", {{Qt::Key_Down, none}, {Qt::Key_End, none}}, {31, HexColumn::hex, 0}},
        MoveCase{"HomeOfRow",
                 {{Qt::Key_Down, none}, {Qt::Key_End, none}, {Qt::Key_Home, none}},
                 {16, HexColumn::hex, 0}},
        MoveCase{"CtrlEndAndCtrlHome",
                 {{Qt::Key_End, ctrl}, {Qt::Key_Up, none}, {Qt::Key_Home, ctrl}},
                 {0, HexColumn::hex, 0}},
        MoveCase{"RightAtTheEndStays",
                 {{Qt::Key_End, ctrl}, {Qt::Key_Right, none}, {Qt::Key_Right, none}},
                 {255, HexColumn::hex, 1}},
        MoveCase{"TabToTheCharacters", {{Qt::Key_Tab, none}}, {0, HexColumn::character, 0}},
        MoveCase{"CharactersStepByByte",
                 {{Qt::Key_Tab, none}, {Qt::Key_Right, none}},
                 {1, HexColumn::character, 0}},
        MoveCase{"TabAgainBackToTheDigits",
                 {{Qt::Key_Right, none}, {Qt::Key_Tab, none}, {Qt::Key_Tab, none}},
                 {0, HexColumn::hex, 0}},
        MoveCase{"ShiftTabSwitchesToo",
                 {{Qt::Key_Backtab, Qt::ShiftModifier}},
                 {0, HexColumn::character, 0}},
        MoveCase{"PageDownPastTheEndStopsAtTheLastByte",
                 {{Qt::Key_PageDown, none}, {Qt::Key_PageDown, none}},
                 {255, HexColumn::hex, 0}},
        MoveCase{"InsertModeReachesPastTheEnd",
                 {{Qt::Key_Insert, none}, {Qt::Key_End, ctrl}},
                 {256, HexColumn::hex, 0}},
        MoveCase{"LeavingInsertModeComesBackOntoTheBytes",
                 {{Qt::Key_Insert, none}, {Qt::Key_End, ctrl}, {Qt::Key_Insert, none}},
                 {255, HexColumn::hex, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Editor, PageKeysMoveCaretAndRowsTogether) {
  document.load(QByteArray(4096, '\0'));
  // Starts on row 3 rather than row 0, so that the caret's distance from the top can be told from
  // zero.
  for (int i = 0; i < 3; ++i) press(editor, Qt::Key_Down);
  press(editor, Qt::Key_PageDown);
  const qsizetype row = editor.hexLayout().rowOf(editor.caret().offset);
  // A page has to be more than ten rows. The exact number depends on the font, so only this bound
  // is checked.
  EXPECT_GT(row, 3 + 10);
  EXPECT_EQ(row - editor.firstVisibleRow(), 3) << "the caret keeps its place on screen";
  press(editor, Qt::Key_PageUp);
  // Row 3 again, 3 times 16 bytes: paging down and up returns to the start.
  EXPECT_EQ(editor.caret().offset, 48);
  EXPECT_EQ(editor.firstVisibleRow(), 0);
}

// Overrides the 16 of the fixture, so a row down is 8 bytes.
TEST_F(Editor, BytesPerRowIsWhatARowDownSkips) {
  document.load(QByteArray(256, '\0'));
  editor.setBytesPerRow(8);
  press(editor, Qt::Key_Down);
  EXPECT_EQ(editor.caret().offset, 8);
  EXPECT_EQ(editor.bytesPerRow(), 8);
}

// 64 MiB at 16 bytes a row is four million rows: the scroll bar counts rows, not pixels.
TEST_F(Editor, ScrollsToTheEndOf64MiB) {
  constexpr qsizetype size = qsizetype{64} << 20;
  document.load(QByteArray(size, '\x5A'));
  press(editor, Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(editor.caret().offset, size - 1);
  const QScrollBar* rows = editor.verticalScrollBar();
  // The bar's value is the first visible row, so its maximum stops one page short of the total:
  // both together are 67108864 / 16 = 4194304 rows.
  EXPECT_EQ(rows->maximum() + rows->pageStep(), size / 16);
  EXPECT_EQ(rows->value(), rows->maximum());
  press(editor, Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(rows->value(), 0);
}

// A refused edit must not move the caret as an accepted one would, or typing would seem to work.
// Moving, changing the column and toggling insert mode go on working under the lock.
TEST_F(Editor, LockedDocumentRefusesEditsAndTheCaretStays) {
  document.load(initialBytes);
  document.setLocked(true);
  QTest::keyClicks(&editor, "12");
  press(editor, Qt::Key_Delete);
  // The two digits and the Delete were refused, so the caret is still on the high digit of byte 0.
  EXPECT_EQ(editor.caret(), (HexPosition{0, HexColumn::hex, 0}));
  press(editor, Qt::Key_Insert);
  QTest::keyClicks(&editor, "7");
  press(editor, Qt::Key_Tab);
  QTest::keyClicks(&editor, "x");
  press(editor, Qt::Key_Right);
  press(editor, Qt::Key_Backspace);
  press(editor, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(document.bytes(), initialBytes);
  // Only the Tab and the Right had an effect; the Backspace, had it been accepted, would have
  // taken the caret back to 0.
  EXPECT_EQ(editor.caret(), (HexPosition{1, HexColumn::character, 0}));
  document.setLocked(false);
  QTest::keyClicks(&editor, "x");
  // The insert mode chosen under the lock is still on, so the x goes in before byte 1. In the
  // literal the hex escape ends at the x, which is no hex digit.
  EXPECT_EQ(document.bytes(), QByteArray("\x00x\x11\x22\x33", 5));
}

// The caret stood at 4095 in the character column, beyond the end of the new content of 256 bytes,
// so neither the offset nor the scroll position can be kept.
TEST_F(Editor, ReloadPutsTheCaretOnTheFirstByteInTheHexColumn) {
  document.load(QByteArray(4096, '\0'));
  press(editor, Qt::Key_End, Qt::ControlModifier);
  press(editor, Qt::Key_Tab);
  document.load(QByteArray(256, '\1'));
  EXPECT_EQ(editor.caret(), (HexPosition{0, HexColumn::hex, 0}));
  EXPECT_EQ(editor.firstVisibleRow(), 0);
}

TEST_F(Editor, AClickPutsTheCaretOnTheByteUnderIt) {
  document.load(QByteArray(256, '\0'));
  editor.show();
  // Byte 37 is the sixth byte of the third row, 2 times 16 plus 5. The last argument is the first
  // visible row, 0 as nothing has scrolled.
  const QRect cell = editor.hexLayout().byteRect(37, HexColumn::character, 0);
  // The layout's coordinates are those of the viewport, so the click goes there and not to the
  // editor around it.
  QTest::mouseClick(editor.viewport(), Qt::LeftButton, {}, cell.center());
  EXPECT_EQ(editor.caret(), (HexPosition{37, HexColumn::character, 0}));
}

// A reason for losing the focus, and how often exited must be raised for it.
struct FocusCase {
  Qt::FocusReason reason;
  int exits;
};

class FocusLoss : public Editor, public testing::WithParamInterface<FocusCase> {};

TEST_P(FocusLoss, ExitsOnlyForAnotherControl) {
  QSignalSpy exits(&editor, &HexEditor::exited);
  // A hand-made event lets the reason be chosen freely, which needs neither a second control nor
  // real focus.
  QFocusEvent loss(QEvent::FocusOut, GetParam().reason);
  QCoreApplication::sendEvent(&editor, &loss);
  EXPECT_EQ(exits.count(), GetParam().exits);
}

// Tab, mouse, shortcut and plain setFocus() calls hand the focus to another control and count as
// leaving. A popup, a switch of windows or the menu bar borrow it for a while, so the editor's own
// context menu does not count as an exit.
INSTANTIATE_TEST_SUITE_P(
    Reasons, FocusLoss,
    testing::Values(FocusCase{Qt::TabFocusReason, 1}, FocusCase{Qt::MouseFocusReason, 1},
                    FocusCase{Qt::OtherFocusReason, 1}, FocusCase{Qt::ShortcutFocusReason, 1},
                    FocusCase{Qt::PopupFocusReason, 0}, FocusCase{Qt::ActiveWindowFocusReason, 0},
                    FocusCase{Qt::MenuBarFocusReason, 0}));

// The same rule with two real controls, where Qt itself picks the reason.
TEST(HexEditorFocus, ExitsWhenAnotherControlTakesTheFocus) {
  // Declared before the window, which owns the editor through its layout and destroys it first.
  view::HexDocument document;
  QWidget window;
  auto* editor = new HexEditor(document);
  auto* other = new QLineEdit;
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(editor);
  layout->addWidget(other);
  window.show();
  window.activateWindow();
  // Focus is given only inside the active window, so this has to come before setFocus().
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  editor->setFocus();
  QSignalSpy exits(editor, &HexEditor::exited);
  QTest::mouseClick(other, Qt::LeftButton);
  EXPECT_EQ(exits.count(), 1);
  EXPECT_TRUE(other->hasFocus());
}

// Keys pressed from a given control, the control that must have the focus afterwards and the
// column the caret must be in.
struct TabCase {
  const char* name;
  const char* start;  // the control that has the focus first: "before", "editor" or "after"
  std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
  const char* focused;
  // Checked even when the focus has left the view, since the caret keeps its column.
  HexColumn column;
  friend void PrintTo(const TabCase& c, std::ostream* out) { *out << c.name; }
};

// Does not use the Editor fixture, because the view needs neighbours in a common window to hand
// the focus to.
class TabWalk : public testing::TestWithParam<TabCase> {};

// A field before the view and one after it; each key goes where the focus is.
TEST_P(TabWalk, CrossesTheColumnsAndLeavesTheView) {
  view::HexDocument document;
  document.load(QByteArray(64, '\0'));
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* before = new QLineEdit;
  auto* editor = new HexEditor(document);
  auto* after = new QLineEdit;
  // The names serve both to find the starting control and to compare the one that ends up focused.
  before->setObjectName(QStringLiteral("before"));
  editor->setObjectName(QStringLiteral("editor"));
  after->setObjectName(QStringLiteral("after"));
  // Created and added in the order before, editor, after, which is the Tab order Qt gives them.
  // The casts give the list one element type.
  for (QWidget* widget :
       {static_cast<QWidget*>(before), static_cast<QWidget*>(editor), static_cast<QWidget*>(after)})
    layout->addWidget(widget);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  // Setting the focus by a call leaves the caret where it was, so walks that start in the editor
  // begin on the digits.
  window.findChild<QWidget*>(QString::fromLatin1(GetParam().start))->setFocus();
  // Asks for the focused control anew for each key: once one key has left the view, the next goes
  // to its neighbour.
  for (const auto& [key, modifiers] : GetParam().keys)
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(GetParam().focused));
  EXPECT_EQ(editor->caret().column, GetParam().column);
}

constexpr Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;

// Tab walks digits, characters, next control, and Shift+Tab the same way back, so entering from
// behind starts on the characters and from the front on the digits. Ctrl with either key leaves at
// once, whatever the column, and does not change it: Ctrl+Tab from the digits ends in the field
// after the view with the caret still on the digits.
INSTANTIATE_TEST_SUITE_P(
    Keys, TabWalk,
    testing::Values(
        TabCase{
            "TabToTheCharacters", "editor", {{Qt::Key_Tab, none}}, "editor", HexColumn::character},
        TabCase{"TabFromTheCharactersLeaves",
                "editor",
                {{Qt::Key_Tab, none}, {Qt::Key_Tab, none}},
                "after",
                HexColumn::character},
        TabCase{"ShiftTabFromTheCharactersToTheDigits",
                "editor",
                {{Qt::Key_Tab, none}, {Qt::Key_Backtab, Qt::ShiftModifier}},
                "editor",
                HexColumn::hex},
        TabCase{"ShiftTabFromTheDigitsLeavesBack",
                "editor",
                {{Qt::Key_Backtab, Qt::ShiftModifier}},
                "before",
                HexColumn::hex},
        TabCase{
            "CtrlTabLeavesFromTheDigits", "editor", {{Qt::Key_Tab, ctrl}}, "after", HexColumn::hex},
        TabCase{"CtrlShiftTabLeavesBackFromTheCharacters",
                "editor",
                {{Qt::Key_Tab, none}, {Qt::Key_Backtab, ctrlShift}},
                "before",
                HexColumn::character},
        TabCase{"TabIntoTheViewStartsOnTheDigits",
                "before",
                {{Qt::Key_Tab, none}},
                "editor",
                HexColumn::hex},
        TabCase{"ShiftTabIntoTheViewStartsOnTheCharacters",
                "after",
                {{Qt::Key_Backtab, Qt::ShiftModifier}},
                "editor",
                HexColumn::character}),
    [](const auto& info) { return std::string(info.param.name); });

// A byte and the one UTF-16 unit that stands for it in the character column.
struct ShownCase {
  std::uint8_t byte;
  char16_t shown;
};

class CharacterColumn : public testing::TestWithParam<ShownCase> {};

// Calls the mapping function directly, so no view or font is involved.
TEST_P(CharacterColumn, ShowsBytesUntranslatedAndControlsAsADot) {
  EXPECT_EQ(view::displayedChar(GetParam().byte), GetParam().shown);
}

// The bytes sit on the edges of the ranges: 1F and 7F to 9F become dots, while 20, 7E and A0
// upwards appear as the character with the same code. A0 is the no-break space, which looks blank
// but is not replaced by a dot.
INSTANTIATE_TEST_SUITE_P(Bytes, CharacterColumn,
                         testing::Values(ShownCase{0x00, u'.'}, ShownCase{0x1F, u'.'},
                                         ShownCase{0x20, u' '}, ShownCase{0x7E, u'~'},
                                         ShownCase{0x7F, u'.'}, ShownCase{0x80, u'.'},
                                         ShownCase{0x9F, u'.'}, ShownCase{0xA0, u'\u00A0'},
                                         ShownCase{0xC0, u'\u00C0'}, ShownCase{0xFF, u'\u00FF'}));

}  // namespace
