// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <functional>

#include "support/qt_printers.h"
#include "view/hex_document.h"
#include "view/hex_editor.h"

namespace {

using view::HexDocument;
using view::HexEditor;

// Drives a HexEditor with copy, cut and paste keys and compares the bytes of its HexDocument, the
// clipboard text and the editor's notice with a table of expected results. For each row the
// fixture loads the same 20 bytes and shows the view; the shared test body then fills the
// clipboard, runs the row's gesture, checks the outcome and takes it back with Ctrl+Z. The
// clipboard belongs to the whole process and outlives a test, so it has to be set before each
// gesture. A separate test pastes into a document that was never loaded.
constexpr Qt::KeyboardModifiers none = Qt::NoModifier;
constexpr Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers shift = Qt::ShiftModifier;

void press(HexEditor& editor, Qt::Key key, Qt::KeyboardModifiers modifiers = none, int times = 1) {
  // The events go straight to the editor, so it needs no keyboard focus.
  for (int i = 0; i < times; ++i) QTest::keyClick(&editor, key, modifiers);
}

void setClipboard(const QString& text) { QGuiApplication::clipboard()->setText(text); }
QString clipboard() { return QGuiApplication::clipboard()->text(); }

// 20 bytes: a row of 16 and four more.
const QByteArray initial("ABCDEFGH\x00\x01\x02\x03\xFC\xFD\xFE\xFFWXYZ", 20);

// Overwrites bytes.size() bytes from at on, so the length stays 20 while at plus that size is at
// most 20: with(18, two bytes) replaces exactly the last two.
QByteArray with(qsizetype at, const QByteArray& bytes) {
  QByteArray changed = initial;
  return changed.replace(at, bytes.size(), bytes);
}

// One gesture with the state it starts from and the state it must leave. A paste leaves the
// clipboard as it was, so clipboardAfter repeats clipboardBefore there; a copy or an accepted cut
// replaces it.
struct ClipboardCase {
  const char* name;
  QString clipboardBefore;
  // Takes the document as well, so that a case can lock it.
  std::function<void(HexEditor&, HexDocument&)> gesture;
  QByteArray expected;
  QString clipboardAfter;
  bool tellsWhy = false;  // a notice explains what did not happen
  // Googletest finds this by argument lookup and prints the case name instead of a dump of the
  // struct.
  friend void PrintTo(const ClipboardCase& c, std::ostream* out) { *out << c.name; }
};

class Clipboard : public testing::TestWithParam<ClipboardCase> {
 protected:
  // Declared before the editor, which is built on it: members are constructed in this order and
  // destroyed in reverse, so the document outlives its view.
  HexDocument document;
  HexEditor editor{document};

  void SetUp() override {
    editor.resize(656, 495);
    document.load(initial);
    editor.show();
    // A fatal failure in SetUp makes googletest skip the test body, so no gesture runs on a window
    // that never appeared.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
  }
};

// One change notice for each paste or cut, and one undo brings every byte back.
TEST_P(Clipboard, CopiesAndPastesInOneStep) {
  const ClipboardCase& c = GetParam();
  setClipboard(c.clipboardBefore);
  // Created after SetUp has loaded the bytes, so only notices raised by the gesture are counted.
  QSignalSpy changes(&document, &HexDocument::changed);
  c.gesture(editor, document);
  // One case leaves the document locked, and a lock refuses undo as well. Unlocking here lets the
  // Ctrl+Z below act on an unlocked document in each case.
  document.setLocked(false);
  EXPECT_EQ(document.bytes().toHex(' '), c.expected.toHex(' '));
  EXPECT_EQ(clipboard(), c.clipboardAfter);
  EXPECT_EQ(!editor.notice().isEmpty(), c.tellsWhy) << editor.notice().toStdString();
  // Taken from the real bytes, not from the expected ones: a paste of three bytes must raise one
  // notice, a refused gesture or a plain copy none.
  const bool edited = document.bytes() != initial;
  EXPECT_EQ(changes.count(), edited ? 1 : 0);

  // After a refused gesture or a copy there is nothing to undo and the bytes stay as loaded. After
  // an edit, canUndo() being false proves that this single undo was the whole history.
  press(editor, Qt::Key_Z, ctrl);
  EXPECT_EQ(document.bytes().toHex(' '), initial.toHex(' '));
  EXPECT_FALSE(document.undoStack().canUndo());
}

// Differs from whatever the cases copy, so a copy that did nothing would leave it behind and fail,
// while a refused cut must leave it.
const QString seed = QStringLiteral("seed");

INSTANTIATE_TEST_SUITE_P(
    HexAndText, Clipboard,
    testing::Values(ClipboardCase{"CopyAllFromTheHexColumnSixteenALine", seed,
                                  [](HexEditor& e, HexDocument&) {
                                    // The 20 bytes become a line of 16 and a line of 4, with a
                                    // break between them and none at the end.
                                    press(e, Qt::Key_A, ctrl);
                                    press(e, Qt::Key_C, ctrl);
                                  },
                                  initial,
                                  "41 42 43 44 45 46 47 48 00 01 02 03 FC FD FE FF\n57 58 59 5A"},
                    ClipboardCase{"CopyFromTheCharacterColumnAsLatin1WithDots", seed,
                                  [](HexEditor& e, HexDocument&) {
                                    // Among the characters each Right is a whole byte: six reach
                                    // byte 6, seven more with Shift reach byte 13. The byte under
                                    // the caret counts as selected, which gives 8 bytes, 6 to 13;
                                    // the four control bytes among them are copied as dots.
                                    press(e, Qt::Key_Tab);
                                    press(e, Qt::Key_Right, none, 6);
                                    press(e, Qt::Key_Right, shift, 7);
                                    press(e, Qt::Key_Insert, ctrl);
                                  },
                                  initial, QString::fromUtf8("GH....\u00FC\u00FD")},
                    ClipboardCase{"PasteHexWithBlanksBreaksAndPrefix", "0x11 22\r\n33",
                                  [](HexEditor& e, HexDocument&) {
                                    // In the hex column a byte takes two steps, so four Rights
                                    // land on byte 2. The prefix, the blank and the line break are
                                    // skipped and three bytes replace offsets 2 to 4.
                                    press(e, Qt::Key_Right, none, 4);
                                    press(e, Qt::Key_V, ctrl);
                                  },
                                  with(2, QByteArray("\x11\x22\x33", 3)), "0x11 22\r\n33"},
                    ClipboardCase{"PasteTextInTheCharacterColumn", QString::fromUtf8("x\u00E9z"),
                                  [](HexEditor& e, HexDocument&) {
                                    // Text is pasted as Latin-1 here, one byte a character: the
                                    // accented letter becomes the single byte E9.
                                    press(e, Qt::Key_Tab);
                                    press(e, Qt::Key_Insert, shift);
                                  },
                                  with(0, "x\xE9z"), QString::fromUtf8("x\u00E9z")},
                    ClipboardCase{"PasteStartsAtTheSelection", "EE",
                                  [](HexEditor& e, HexDocument&) {
                                    // End goes to byte 15, and four digit steps back reach byte
                                    // 13. The paste starts there, at the low end of the selection,
                                    // and replaces one byte, not all three selected.
                                    press(e, Qt::Key_End);
                                    press(e, Qt::Key_Left, shift, 4);
                                    press(e, Qt::Key_V, ctrl);
                                  },
                                  with(13, "\xEE"), "EE"},
                    ClipboardCase{"OverwriteStopsAtTheEnd", "01 02 03",
                                  [](HexEditor& e, HexDocument&) {
                                    // Two digit steps back from byte 19 give byte 18. Only two of
                                    // the three bytes fit, so the third is dropped and a notice
                                    // tells so.
                                    press(e, Qt::Key_End, ctrl);
                                    press(e, Qt::Key_Left, none, 2);
                                    press(e, Qt::Key_V, ctrl);
                                  },
                                  with(18, "\x01\x02"), "01 02 03", true},
                    ClipboardCase{"InsertModeGrowsN", "01 02 03",
                                  [](HexEditor& e, HexDocument&) {
                                    // In insert mode the three bytes go in before byte 1 and the
                                    // length grows from 20 to 23.
                                    press(e, Qt::Key_Insert);
                                    press(e, Qt::Key_Right, none, 2);
                                    press(e, Qt::Key_V, ctrl);
                                  },
                                  QByteArray(initial).insert(1, "\x01\x02\x03"), "01 02 03"},
                    ClipboardCase{"InvalidHexChangesNothing", "12 GZ 34",
                                  [](HexEditor& e, HexDocument&) { press(e, Qt::Key_V, ctrl); },
                                  initial, "12 GZ 34", true},
                    ClipboardCase{"TextBeyondLatin1ChangesNothing", QString::fromUtf8("\u0416"),
                                  [](HexEditor& e, HexDocument&) {
                                    // The Tab matters: among the digits this text would fail for
                                    // not being hex, here it fails because the letter has no
                                    // Latin-1 byte.
                                    press(e, Qt::Key_Tab);
                                    press(e, Qt::Key_V, ctrl);
                                  },
                                  initial, QString::fromUtf8("\u0416"), true},
                    ClipboardCase{"CopyPasteRoundTripInTheHexColumn", seed,
                                  [](HexEditor& e, HexDocument&) {
                                    // Seven digit steps end on the low digit of byte 3, selecting
                                    // bytes 0 to 3. Down and Home then lead to byte 16, where the
                                    // copied hex text is read back as the same four bytes.
                                    press(e, Qt::Key_Right, shift, 7);
                                    press(e, Qt::Key_C, ctrl);
                                    press(e, Qt::Key_Down);
                                    press(e, Qt::Key_Home);
                                    press(e, Qt::Key_V, ctrl);
                                  },
                                  with(16, "ABCD"), "41 42 43 44"},
                    ClipboardCase{"CutInInsertMode", seed,
                                  [](HexEditor& e, HexDocument&) {
                                    // Four digit steps end on byte 2, so three bytes leave the
                                    // document and reach the clipboard as hex.
                                    press(e, Qt::Key_Insert);
                                    press(e, Qt::Key_Right, shift, 4);
                                    press(e, Qt::Key_X, ctrl);
                                  },
                                  initial.sliced(3), "41 42 43"},
                    ClipboardCase{"CutInOverwriteModeIsRefused", seed,
                                  [](HexEditor& e, HexDocument&) {
                                    // Removing bytes would change the length, which overwrite mode
                                    // keeps; the clipboard is left alone too.
                                    press(e, Qt::Key_Right, shift, 4);
                                    press(e, Qt::Key_X, ctrl);
                                  },
                                  initial, seed, true},
                    ClipboardCase{"LockedRefusesPasteAndCutButCopies", "99",
                                  [](HexEditor& e, HexDocument& d) {
                                    d.setLocked(true);
                                    press(e, Qt::Key_V, ctrl);
                                    // Insert mode would allow the cut, so its refusal can only
                                    // come from the lock. The copy afterwards takes the one
                                    // selected byte, 41.
                                    press(e, Qt::Key_Insert);
                                    press(e, Qt::Key_Right, shift);
                                    press(e, Qt::Key_X, ctrl);
                                    press(e, Qt::Key_C, ctrl);
                                  },
                                  initial, "41", true}),
    [](const auto& info) { return std::string(info.param.name); });

// Nothing fits into an empty view, and the user is told so, as for a paste cut short.
TEST(ClipboardEmptyView, PasteSaysNothingFitted) {
  HexDocument document;
  HexEditor editor{document};
  // Valid hex, so the notice cannot stem from text that failed to parse.
  setClipboard(QStringLiteral("01 02"));
  press(editor, Qt::Key_V, ctrl);
  EXPECT_TRUE(document.bytes().isEmpty());
  EXPECT_FALSE(editor.notice().isEmpty());
}

}  // namespace
