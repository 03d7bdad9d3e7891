// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <functional>

#include "support/qt_printers.h"
#include "view/hex_document.h"
#include "view/hex_editor.h"
#include "view/hex_fill_dialog.h"

namespace {

using view::HexDocument;
using view::HexEditor;

// Drives the hex editor with key presses to check two features: filling a selection with a
// repeated byte pattern, and walking between runs of changed bytes with F8 and Shift+F8. The
// parameterised tests take a case struct, send its keys or text, then compare the bytes, or the
// selection and notice, with what the case expects. Loading comes before the edits, because the
// walk expects only bytes edited afterwards to count as changed. The length 8 is passed here
// because the leading zero byte would otherwise end the literal.
const QByteArray initial("\x00\x11\x22\x33\x44\x55\x66\x77", 8);

// The selection is given by start and count. The expected bytes are the whole document after
// Enter, so a case that must not edit carries the initial bytes.
struct FillCase {
  // Doubles as the test name suffix, so it must be unique within its suite and a valid part of an
  // identifier.
  const char* name;
  qsizetype start;
  qsizetype count;
  const char* typed;
  QByteArray expected;
  friend void PrintTo(const FillCase& c, std::ostream* out) { *out << c.name; }
};

// The editor is built on the document, so the document is declared first: members are constructed
// in this order and destroyed in reverse.
class Fill : public testing::TestWithParam<FillCase> {
 protected:
  HexDocument document;
  HexEditor editor{document};

  void SetUp() override {
    editor.resize(656, 495);
    document.load(initial);
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
  }
};

// Typed into the dialog and confirmed with Enter: one change notice, one undo step.
TEST_P(Fill, RepeatsThePatternOverTheSelectionInOneStep) {
  const FillCase& c = GetParam();
  editor.select(c.start, c.count);
  editor.fill();
  ASSERT_NE(editor.fillDialog(), nullptr);
  auto* field = editor.fillDialog()->findChild<QLineEdit*>(QStringLiteral("fillPattern"));
  // With everything selected, the typed text replaces whatever the field already holds.
  field->selectAll();
  QTest::keyClicks(field, QString::fromLatin1(c.typed));
  // Attached once the dialog is open, so it counts just what Enter causes.
  QSignalSpy changes(&document, &HexDocument::changed);
  QTest::keyClick(field, Qt::Key_Return);
  EXPECT_EQ(document.bytes().toHex(' '), c.expected.toHex(' '));
  // Typing 11 over byte 1, which is already 0x11, must send no notice, while a real fill sends one
  // however many bytes it covers.
  EXPECT_EQ(changes.count(), c.expected != initial ? 1 : 0);
  // One undo has to bring every byte back; where nothing was edited it must leave the bytes alone.
  document.undo();
  EXPECT_EQ(document.bytes(), initial);
}

// PatternCutShortAtTheEnd fills bytes 1 to 5 with AB CD AB CD AB: the third repeat stops after its
// first byte and byte 6 keeps 0x66.
INSTANTIATE_TEST_SUITE_P(
    Patterns, Fill,
    testing::Values(FillCase{"OneByte", 2, 3, "ff",
                             QByteArray("\x00\x11\xFF\xFF\xFF\x55\x66\x77", 8)},
                    FillCase{"PatternCutShortAtTheEnd", 1, 5, "0xAB CD",
                             QByteArray("\x00\xAB\xCD\xAB\xCD\xAB\x66\x77", 8)},
                    FillCase{"NotHexFillsNothing", 0, 8, "zz", initial},
                    FillCase{"SameBytesAreNoEdit", 1, 1, "11", initial}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FillRefused, WhileLockedTheViewSaysWhyAndNoDialogOpens) {
  HexDocument document;
  HexEditor editor{document};
  document.load(initial);
  editor.select(0, 4);
  document.setLocked(true);
  editor.fill();
  EXPECT_EQ(editor.fillDialog(), nullptr);
  EXPECT_FALSE(editor.notice().isEmpty());
  // Goes round the dialog, so the lock is checked on this path too. None of the four selected
  // bytes is 01, so a fill that got through would show.
  editor.fillWith(QByteArray(1, '\x01'));
  EXPECT_EQ(document.bytes(), initial);
}

// The start, size and notice describe the state after the last key; nothing is checked between
// keys.
struct WalkCase {
  const char* name;
  std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
  qsizetype start;
  qsizetype size;
  bool tellsWhy;
  friend void PrintTo(const WalkCase& c, std::ostream* out) { *out << c.name; }
};

class DifferenceWalk : public testing::TestWithParam<WalkCase> {};

constexpr Qt::KeyboardModifiers none = Qt::NoModifier;
constexpr Qt::KeyboardModifiers shift = Qt::ShiftModifier;

// Changed runs at 3-4 and 10 of 16 bytes; the caret starts on the first byte.
TEST_P(DifferenceWalk, SelectsEachRunOfChangedBytes) {
  HexDocument document;
  HexEditor editor{document};
  document.load(QByteArray(16, '\0'));
  document.overwriteBytes({{3, QByteArray("\x01\x02", 2)}, {10, QByteArray(1, '\x03')}});
  for (const auto& [key, modifiers] : GetParam().keys) QTest::keyClick(&editor, key, modifiers);
  EXPECT_EQ(editor.selection().start, GetParam().start);
  EXPECT_EQ(editor.selection().size(), GetParam().size);
  EXPECT_EQ(!editor.notice().isEmpty(), GetParam().tellsWhy);
}

// From byte 0, F8 selects 3-4, then 10. A third press finds nothing further, so the selection
// stays on 10 and a notice appears. Ctrl+End puts the caret behind both runs, so Shift+F8 meets 10
// first.
INSTANTIATE_TEST_SUITE_P(
    F8, DifferenceWalk,
    testing::Values(WalkCase{"F8SelectsTheFirstRun", {{Qt::Key_F8, none}}, 3, 2, false},
                    WalkCase{
                        "F8AgainTheNext", {{Qt::Key_F8, none}, {Qt::Key_F8, none}}, 10, 1, false},
                    WalkCase{"F8PastTheLastSaysSo",
                             {{Qt::Key_F8, none}, {Qt::Key_F8, none}, {Qt::Key_F8, none}},
                             10,
                             1,
                             true},
                    WalkCase{"ShiftF8GoesBack",
                             {{Qt::Key_F8, none}, {Qt::Key_F8, none}, {Qt::Key_F8, shift}},
                             3,
                             2,
                             false},
                    WalkCase{"ShiftF8FromTheEndFindsTheLastRun",
                             {{Qt::Key_End, Qt::ControlModifier}, {Qt::Key_F8, shift}},
                             10,
                             1,
                             false},
                    WalkCase{"ShiftF8BeforeTheFirstSaysSo", {{Qt::Key_F8, shift}}, 0, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The keys are a function rather than a list, so a case can mix typed digits with caret moves
// before its F8.
struct RunWalkCase {
  const char* name;
  QByteArray initial;
  std::function<void(QWidget&)> keys;
  qsizetype start;
  qsizetype size;
  bool tellsWhy;
  friend void PrintTo(const RunWalkCase& c, std::ostream* out) { *out << c.name; }
};

class DifferenceWalkFromARun : public testing::TestWithParam<RunWalkCase> {};

// Runs made by typing; the walk starts with the caret inside one and steps over it whole.
TEST_P(DifferenceWalkFromARun, SelectsTheWholeRunBeyondTheCaretsOwn) {
  HexDocument document;
  HexEditor editor{document};
  document.load(GetParam().initial);
  GetParam().keys(editor);
  EXPECT_EQ(editor.selection().start, GetParam().start);
  EXPECT_EQ(editor.selection().size(), GetParam().size);
  EXPECT_EQ(!editor.notice().isEmpty(), GetParam().tellsWhy);
}

INSTANTIATE_TEST_SUITE_P(
    F8, DifferenceWalkFromARun,
    testing::Values(RunWalkCase{"F8FromTheStartOfTheOnlyRunSaysSo", QByteArray(8, '\0'),
                                [](QWidget& w) {
                                  // Four digits fill bytes 0 and 1, making one run. Home puts the
                                  // caret on its first byte, and nothing changed lies beyond it.
                                  QTest::keyClicks(&w, "1122");
                                  QTest::keyClick(&w, Qt::Key_Home);
                                  QTest::keyClick(&w, Qt::Key_F8);
                                },
                                0, 0, true},
                    RunWalkCase{"ShiftF8FromTheEndOfTheOnlyRunSaysSo", QByteArray("\x2E\x30"),
                                [](QWidget& w) {
                                  // The third digit changes only the high half of byte 1, from 30
                                  // to D0, so the walk starts with that byte half typed.
                                  QTest::keyClicks(&w, "50d");
                                  QTest::keyClick(&w, Qt::Key_F8, shift);
                                },
                                0, 0, true},
                    RunWalkCase{"F8FromInsideARunSelectsTheNextWhole", QByteArray(8, '\0'),
                                [](QWidget& w) {
                                  // Bytes 0 and 1 change, then two Right presses pass over byte 2,
                                  // so 33 lands in byte 3. The untouched byte keeps the two runs
                                  // apart.
                                  QTest::keyClicks(&w, "1122");
                                  QTest::keyClick(&w, Qt::Key_Right);
                                  QTest::keyClick(&w, Qt::Key_Right);
                                  QTest::keyClicks(&w, "33");
                                  QTest::keyClick(&w, Qt::Key_Home);
                                  QTest::keyClick(&w, Qt::Key_F8);
                                },
                                3, 1, false},
                    RunWalkCase{"ShiftF8FromInsideARunSelectsThePreviousWhole", QByteArray(8, '\0'),
                                [](QWidget& w) {
                                  // Byte 0 is one run and bytes 2-3 the other. The Left presses
                                  // move back into the second, whose own earlier byte 2 must not
                                  // be taken for the previous run.
                                  QTest::keyClicks(&w, "11");
                                  QTest::keyClick(&w, Qt::Key_Right);
                                  QTest::keyClick(&w, Qt::Key_Right);
                                  QTest::keyClicks(&w, "2233");
                                  QTest::keyClick(&w, Qt::Key_Left);
                                  QTest::keyClick(&w, Qt::Key_Left);
                                  QTest::keyClick(&w, Qt::Key_F8, shift);
                                },
                                0, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
