// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <optional>
#include <vector>

#include "support/qt_printers.h"
#include "view/hex_document.h"
#include "view/hex_editor.h"
#include "view/hex_editor_pane.h"
#include "view/hex_editor_texts.h"
#include "view/hex_find_bar.h"
#include "view/hex_search.h"

namespace {

using view::HexDocument;
using view::HexEditor;

// "demo" at 10 and 40, and AA BB across the end of the first row.
QByteArray haystack() {
  // Each replace puts in as many bytes as it takes out, so the size stays 64 and the offsets hold.
  // The zero filler also gives the search for 00 a match in the very last byte.
  QByteArray bytes(64, '\0');
  bytes.replace(10, 4, "demo");
  bytes.replace(40, 4, "demo");
  bytes.replace(15, 2, "\xAA\xBB");
  return bytes;
}

// The interface texts are UTF-8 and not all Latin, so fromLatin1 would garble them.
QString text(const char* utf8) { return QString::fromUtf8(utf8); }

// Shared set-up for the find and replace tests. The members depend on each other in order: the
// pane is built on the document, and the editor reference comes from the pane and is valid only
// while the pane lives.
class Finding : public testing::Test {
 protected:
  HexDocument document;
  view::HexEditorPane pane{document};
  HexEditor& editor = *pane.editor();

  void SetUp() override {
    pane.resize(656, 495);
    document.load(haystack());
    pane.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));
  }
  // Usable only after openAndType, which makes sure that the find bar exists. The result is null
  // when no line edit has that object name.
  QLineEdit* field(const char* name) const {
    return editor.findBar()->findChild<QLineEdit*>(QString::fromLatin1(name));
  }
  // Opens the bar with its key, as text or hex, and types the pattern into it.
  void openAndType(Qt::Key key, bool asHex, const QString& pattern) {
    QTest::keyClick(&editor, key, Qt::ControlModifier);
    ASSERT_NE(editor.findBar(), nullptr);
    ASSERT_TRUE(editor.findBar()->isVisible());
    // Index 0 is hex and 1 is text. The mode is set before typing, so the pattern is entered under
    // the mode it is meant for.
    editor.findBar()
        ->findChild<QComboBox*>(QStringLiteral("findMode"))
        ->setCurrentIndex(asHex ? 0 : 1);
    QTest::keyClicks(field("findPattern"), pattern);
  }
  // Buttons are found by their visible label, so the tests pass the same text constants as the
  // interface uses. The first match is clicked; with no match the test fails and prints the label.
  void clickButton(const char* label) {
    for (auto* button : editor.findBar()->findChildren<QPushButton*>())
      if (button->text() == text(label)) return QTest::mouseClick(button, Qt::LeftButton);
    FAIL() << label;
  }
};

struct FindCase {
  const char* name;
  bool asHex;
  const char* pattern;
  std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;  // pressed in the pattern field
  qsizetype start;
  qsizetype size;  // 0: nothing selected
  QString status;
  friend void PrintTo(const FindCase& c, std::ostream* out) { *out << c.name; }
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one from Finding.
class Find : public Finding, public testing::WithParamInterface<FindCase> {};

TEST_P(Find, SelectsTheMatchAndSaysWhatHappened) {
  openAndType(Qt::Key_F, GetParam().asHex, QString::fromUtf8(GetParam().pattern));
  // The keys go to the pattern field, so F3 and Shift+F3 are checked while the focus target is the
  // bar and not the byte view.
  for (const auto& [key, modifiers] : GetParam().keys)
    QTest::keyClick(field("findPattern"), key, modifiers);
  const HexEditor::ByteRange selected = editor.selection();
  // A case with size 0 expects an empty selection at byte 0, whatever its start says.
  EXPECT_EQ(selected.start, GetParam().size > 0 ? GetParam().start : 0);
  EXPECT_EQ(selected.size(), GetParam().size);
  EXPECT_EQ(editor.findStatus(), GetParam().status);
  EXPECT_EQ(document.bytes(), haystack());
}

constexpr Qt::KeyboardModifiers none = Qt::NoModifier;
constexpr Qt::KeyboardModifiers shift = Qt::ShiftModifier;

// Return finds 10, F3 finds 40, and another F3 wraps to 10 with a note. Shift+F3 from 10 wraps the
// other way, to 40. For 00 the first match is byte 0, so going back wraps to 63, the last of 64
// bytes; an answer of 64 would be the terminator that QByteArray keeps after its data.
INSTANTIATE_TEST_SUITE_P(
    HexAndText, Find,
    testing::Values(
        FindCase{"TextFromTheCaret", false, "demo", {{Qt::Key_Return, none}}, 10, 4, {}},
        FindCase{"F3FindsTheNext",
                 false,
                 "demo",
                 {{Qt::Key_Return, none}, {Qt::Key_F3, none}},
                 40,
                 4,
                 {}},
        FindCase{"WrapsRoundTheEndWithANote",
                 false,
                 "demo",
                 {{Qt::Key_Return, none}, {Qt::Key_F3, none}, {Qt::Key_F3, none}},
                 10,
                 4,
                 text(view::hextext::wrappedToStart)},
        FindCase{"ShiftF3FindsThePreviousAndWrapsBackwards",
                 false,
                 "demo",
                 {{Qt::Key_Return, none}, {Qt::Key_F3, shift}},
                 40,
                 4,
                 text(view::hextext::wrappedToEnd)},
        FindCase{"ShiftF3WrapsToAZeroByteAmongTheBytesOnly",
                 true,
                 "00",
                 {{Qt::Key_Return, none}, {Qt::Key_F3, shift}},
                 63,
                 1,
                 text(view::hextext::wrappedToEnd)},
        FindCase{"HexAcrossARow", true, "0xAA bb", {{Qt::Key_Return, none}}, 15, 2, {}},
        FindCase{"TextIsCaseSensitive",
                 false,
                 "DEMO",
                 {{Qt::Key_Return, none}},
                 0,
                 0,
                 QString::fromUtf8("не найдено")},
        FindCase{"NotFound",
                 true,
                 "DE AD",
                 {{Qt::Key_Return, none}},
                 0,
                 0,
                 QString::fromUtf8("не найдено")},
        FindCase{"NotHexIsSaidSo",
                 true,
                 "demo",
                 {{Qt::Key_Return, none}},
                 0,
                 0,
                 text(view::hextext::badHexPattern)}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty expected value means no match. Otherwise it holds the offset found and whether the
// search had to wrap.
struct SearchCase {
  const char* name;
  QByteArray bytes;
  qsizetype from;
  std::optional<view::FindResult> expected;
  friend void PrintTo(const SearchCase& c, std::ostream* out) { *out << c.name; }
};

class BackwardSearch : public testing::TestWithParam<SearchCase> {};

// A zero byte is searched among the bytes, never matched against what ends them.
TEST_P(BackwardSearch, FindsOnlyBytesOfTheImage) {
  const SearchCase& c = GetParam();
  // The one-byte pattern is built from a count and a character, because a plain literal holding
  // only a zero would give an empty array.
  EXPECT_EQ(view::findWrapping(c.bytes, QByteArray(1, '\0'), c.from, view::FindDirection::backward),
            c.expected);
}

// In FF FF 00 FF from 1, bytes 1 and 0 do not match, so the search wraps to the end and finds 2
// with the wrapped flag set. Starting from -1 leaves nothing before the caret, so it wraps at
// once.
INSTANTIATE_TEST_SUITE_P(
    ZeroByte, BackwardSearch,
    testing::Values(SearchCase{"NoneInAnImageOfFF", QByteArray(16, '\xFF'), 5, std::nullopt},
                    SearchCase{"NoneWrappingFromTheStart", QByteArray(16, '\xFF'), -1,
                               std::nullopt},
                    SearchCase{"OneBeforeTheCaret", QByteArray("\x00\xFF\xFF\xFF", 4), 3,
                               view::FindResult{0, false}},
                    SearchCase{"OneAfterTheCaretAfterWrapping", QByteArray("\xFF\xFF\x00\xFF", 4),
                               1, view::FindResult{2, true}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Finding, F3InTheViewFindsAgainAfterTheBarIsClosed) {
  openAndType(Qt::Key_F, false, QStringLiteral("demo"));
  QTest::keyClick(field("findPattern"), Qt::Key_Return);
  // Escape hides the bar without destroying it, and the pattern must outlive that: F3 in the view
  // continues from the match at 10 to the one at 40.
  QTest::keyClick(field("findPattern"), Qt::Key_Escape);
  EXPECT_FALSE(editor.findBar()->isVisible());
  QTest::keyClick(&editor, Qt::Key_F3);
  EXPECT_EQ(editor.selection().start, 40);
}

TEST_F(Finding, ReplaceAllIsOneUndoStep) {
  openAndType(Qt::Key_H, false, QStringLiteral("demo"));
  QTest::keyClicks(field("replacement"), QStringLiteral("DEMO"));
  // Created after the typing, so it sees just the replacement; two matches must still give one
  // notice.
  QSignalSpy changes(&document, &HexDocument::changed);
  clickButton(view::hextext::replaceAll);
  QByteArray expected = haystack();
  expected.replace(10, 4, "DEMO").replace(40, 4, "DEMO");
  EXPECT_EQ(document.bytes(), expected);
  EXPECT_EQ(changes.count(), 1);
  EXPECT_TRUE(document.isMarked(10));
  EXPECT_EQ(editor.findStatus(), text(view::hextext::replacedCount).arg(2));

  EXPECT_TRUE(document.undo());
  EXPECT_EQ(document.bytes(), haystack());
  // Nothing may be left to undo, which shows that both replacements were recorded as a single
  // step.
  EXPECT_FALSE(document.undoStack().canUndo());
}

// 64 65 is "de" and 4445 is "DE", so hex is accepted with and without spaces. Return selects the
// match at 10; replacing it turns "demo" into "DEmo" and moves the selection to the untouched
// match at 40.
TEST_F(Finding, ReplaceStepsFromMatchToMatch) {
  openAndType(Qt::Key_H, true, QStringLiteral("64 65"));
  QTest::keyClicks(field("replacement"), QStringLiteral("4445"));
  QTest::keyClick(field("findPattern"), Qt::Key_Return);
  clickButton(view::hextext::replaceOne);
  EXPECT_EQ(document.bytes().sliced(10, 4), QByteArray("DEmo"));
  EXPECT_EQ(document.bytes().sliced(40, 4), QByteArray("demo"));
  EXPECT_EQ(editor.selection().start, 40);
}

// Replacing keeps N, so it is refused in insert mode, while locked, and for another length.
TEST_F(Finding, ReplaceIsRefusedWhereItCannotKeepTheLength) {
  openAndType(Qt::Key_H, false, QStringLiteral("demo"));
  QTest::keyClicks(field("replacement"), QStringLiteral("DEM"));
  clickButton(view::hextext::replaceAll);
  EXPECT_EQ(editor.findStatus(), text(view::hextext::replacementLength));
  // Completes DEM to DEMO, which matches the pattern's length, so the later refusals cannot come
  // from the length.
  QTest::keyClicks(field("replacement"), QStringLiteral("O"));
  document.setLocked(true);
  clickButton(view::hextext::replaceAll);
  EXPECT_EQ(editor.findStatus(), text(view::hextext::lockedNoEdit));
  // Unlocked again before switching to insert mode, so that each refusal has one cause and its own
  // message.
  document.setLocked(false);
  QTest::keyClick(&editor, Qt::Key_Insert);
  clickButton(view::hextext::replaceAll);
  EXPECT_EQ(editor.findStatus(), text(view::hextext::replaceOnlyOverwrite));
  EXPECT_EQ(document.bytes(), haystack());
}

// Locked before the bar is opened, so both opening it and searching are shown to work on a locked
// document.
TEST_F(Finding, FindWorksWhileLocked) {
  document.setLocked(true);
  openAndType(Qt::Key_F, false, QStringLiteral("demo"));
  QTest::keyClick(field("findPattern"), Qt::Key_Return);
  EXPECT_EQ(editor.selection().start, 10);
}

}  // namespace
