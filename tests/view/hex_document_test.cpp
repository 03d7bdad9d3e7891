// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QBuffer>
#include <QSignalSpy>
#include <functional>
#include <string>
#include <vector>

#include "view/hex_document.h"

namespace {

// Exercises HexDocument without a view: loading, overwriting, inserting, removing, undo and redo,
// locking, saving and the marks on changed bytes. Edits report by their return value whether they
// took effect, and signal spies count the notices each step raises. A mark, the modified flag and
// the undo history are separate pieces of state, and the tests pin down which calls change which
// of them. A load or markSaved() resets the modified flag, while undoing an edit does not.
TEST(HexDocument, StartsEmptyWithNoFileAndReadOnly) {
  view::HexDocument document;
  EXPECT_EQ(document.size(), 0);
  EXPECT_EQ(document.fileName(), QStringLiteral("---"));
  EXPECT_TRUE(document.isReadOnly());
  EXPECT_FALSE(document.isModified());
}

// The byte goes from FF over 0F to 1F, and the two writes merge into one undo step, so a single
// undo returns to FF and not to 0F.
TEST(HexDocument, OverwriteMarksTheByteAndUndoRestoresValueAndMark) {
  view::HexDocument document;
  document.load(QByteArray(16, '\xFF'));
  QSignalSpy changes(&document, &view::HexDocument::changed);

  ASSERT_TRUE(document.overwriteByte(5, 0x0F));
  ASSERT_TRUE(document.overwriteByte(5, 0x1F));  // second nibble of the same byte
  EXPECT_EQ(document.byteAt(5), 0x1F);
  EXPECT_TRUE(document.isMarked(5));
  EXPECT_TRUE(document.isModified());
  EXPECT_EQ(document.undoStack().count(), 1) << "nibbles of one byte are one undo step";

  ASSERT_TRUE(document.undo());
  EXPECT_EQ(document.byteAt(5), 0xFF);
  EXPECT_FALSE(document.isMarked(5));
  EXPECT_TRUE(document.isModified()) << "an undone edit is still a change since the load";
  ASSERT_TRUE(document.redo());
  EXPECT_EQ(document.byteAt(5), 0x1F);
  // Two writes, one undo and one redo: merging the undo steps does not merge the notices.
  EXPECT_EQ(changes.count(), 4);
}

// Returning false here means that nothing changed, not that the offset was bad; neither a mark nor
// a notice may result.
TEST(HexDocument, OverwriteWithTheSameValueIsNoEdit) {
  view::HexDocument document;
  document.load(QByteArray(4, '\x20'));
  QSignalSpy changes(&document, &view::HexDocument::changed);
  EXPECT_FALSE(document.overwriteByte(1, 0x20));
  EXPECT_EQ(changes.count(), 0);
  EXPECT_FALSE(document.isModified());
  EXPECT_FALSE(document.isMarked(1));
}

// The bytes go from abcdEf with a mark at 4, to aXYbcdEf with the mark at 6, to bcdEf. Two undos
// take back the removal and then the insertion but leave the overwrite, so the mark is at 4 again.
TEST(HexDocument, InsertAndRemoveChangeTheLengthAndUndo) {
  view::HexDocument document;
  document.load(QByteArray("abcdef"));
  ASSERT_TRUE(document.overwriteByte(4, 'E'));
  ASSERT_TRUE(document.insertBytes(1, QByteArray("XY")));
  EXPECT_EQ(document.bytes(), QByteArray("aXYbcdEf"));
  EXPECT_TRUE(document.isMarked(6)) << "the mark moves with its byte";
  ASSERT_TRUE(document.removeBytes(0, 3));
  EXPECT_EQ(document.bytes(), QByteArray("bcdEf"));
  ASSERT_TRUE(document.undo());
  ASSERT_TRUE(document.undo());
  EXPECT_EQ(document.bytes(), QByteArray("abcdEf"));
  EXPECT_TRUE(document.isMarked(4));
  // The length is 6 and the range would end at 7: it is refused as a whole, not cut down to the
  // one byte that exists.
  EXPECT_FALSE(document.removeBytes(5, 2)) << "past the end";
}

TEST(HexDocument, LockedDocumentRefusesEveryEdit) {
  view::HexDocument document;
  document.load(QByteArray(8, '\0'));
  // Made before the lock, so there is a step to undo and its refusal below means something.
  ASSERT_TRUE(document.overwriteByte(0, 1));
  document.setLocked(true);
  EXPECT_FALSE(document.overwriteByte(1, 1));
  EXPECT_FALSE(document.insertBytes(0, QByteArray("a")));
  EXPECT_FALSE(document.removeBytes(0, 1));
  EXPECT_FALSE(document.undo());
  EXPECT_EQ(document.byteAt(0), 1);
}

// Separates moving bytes through a stream from recording where they are kept: loadFromStream() and
// saveToStream() leave the name and the read-only flag alone, markSaved() sets both.
TEST(HexDocument, LoadKeepsFileNameAndFlagWhileSaveMarksClean) {
  view::HexDocument document;
  QSignalSpy reloads(&document, &view::HexDocument::reloaded);
  QBuffer source;
  source.setData(QByteArray("\x01\x02\x03", 3));
  source.open(QIODevice::ReadOnly);
  // Raises one reload notice for the whole content.
  ASSERT_TRUE(document.loadFromStream(source));
  EXPECT_EQ(document.size(), 3);
  EXPECT_EQ(reloads.count(), 1);
  EXPECT_TRUE(document.isReadOnly());
  EXPECT_EQ(document.fileName(), QStringLiteral("---"));

  ASSERT_TRUE(document.overwriteByte(0, 9));
  QBuffer target;
  target.open(QIODevice::WriteOnly);
  ASSERT_TRUE(document.saveToStream(target));
  EXPECT_EQ(target.data(), QByteArray("\x09\x02\x03", 3));
  EXPECT_TRUE(document.isModified()) << "saving to a stream changes no state";

  // The call that makes the current bytes the saved ones. It drops the marks and the undo history
  // too, so an edit from before the save cannot be undone after it.
  document.markSaved(QStringLiteral("/tmp/x.bin"));
  EXPECT_FALSE(document.isModified());
  EXPECT_FALSE(document.isReadOnly());
  EXPECT_FALSE(document.isMarked(0));
  EXPECT_FALSE(document.undoStack().canUndo());
  EXPECT_EQ(document.fileName(), QStringLiteral("/tmp/x.bin"));
}

struct HistoryCase {
  const char* name;
  // Must really change the four zero bytes the fixture loads, as the test asserts that it returns
  // true.
  std::function<bool(view::HexDocument&)> edit;
  friend void PrintTo(const HistoryCase& c, std::ostream* out) { *out << c.name; }
};

class ModifiedState : public testing::TestWithParam<HistoryCase> {
 protected:
  view::HexDocument document;
  void SetUp() override { document.load(QByteArray(4, '\0')); }
};

// Whatever moves the history, edit, undo or redo, leaves the document modified; only a load
// or a save clears it.
TEST_P(ModifiedState, SetByEditUndoAndRedoAndClearedOnlyByALoadOrASave) {
  ASSERT_TRUE(GetParam().edit(document));
  EXPECT_TRUE(document.isModified());
  // Back to the loaded bytes, yet still modified: the flag is not worked out by comparing bytes or
  // from the position in the undo history.
  ASSERT_TRUE(document.undo());
  EXPECT_TRUE(document.isModified()) << "after undo";
  document.load(QByteArray(4, '\0'));
  EXPECT_FALSE(document.isModified()) << "after a load";

  // A second round from freshly loaded bytes, so that the flag left set by the undo is cleared by
  // a save this time.
  ASSERT_TRUE(GetParam().edit(document));
  ASSERT_TRUE(document.undo());
  document.markSaved(QStringLiteral("/tmp/x.bin"));
  EXPECT_FALSE(document.isModified()) << "after a save";

  // Loads again so that the redo is the last thing to touch the flag before it is checked.
  document.load(QByteArray(4, '\0'));
  ASSERT_TRUE(GetParam().edit(document));
  ASSERT_TRUE(document.undo());
  ASSERT_TRUE(document.redo());
  EXPECT_TRUE(document.isModified()) << "after redo";
}

INSTANTIATE_TEST_SUITE_P(
    EveryEdit, ModifiedState,
    testing::Values(HistoryCase{"Overwrite", [](auto& d) { return d.overwriteByte(0, 0x01); }},
                    HistoryCase{"Insert", [](auto& d) { return d.insertBytes(1, "x"); }},
                    HistoryCase{"Remove", [](auto& d) { return d.removeBytes(0, 1); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Dropping marks alters how bytes are shown but not the bytes, so it has a signal of its own and
// listeners to changed() are not told of an edit.
TEST(HexDocument, SaveDropsTheMarksWithoutAChangeNotice) {
  view::HexDocument document;
  document.load(QByteArray(4, '\0'));
  ASSERT_TRUE(document.overwriteByte(2, 0x07));
  // Attached after the overwrite, whose own notice would otherwise be counted.
  QSignalSpy changes(&document, &view::HexDocument::changed);
  QSignalSpy cleared(&document, &view::HexDocument::marksCleared);
  document.markSaved(QStringLiteral("/tmp/x.bin"));
  EXPECT_FALSE(document.isMarked(2));
  EXPECT_EQ(cleared.count(), 1);
  EXPECT_EQ(changes.count(), 0);
}

// The bytes found to differ from the chip take the place of the edit marks; the edit itself,
// its undo and the modified state stay, and a locked document takes the marks too.
TEST(HexDocument, MarkOnlyReplacesTheMarksAndKeepsTheEditsAndTheirUndo) {
  view::HexDocument document;
  document.load(QByteArray(8, '\0'));
  ASSERT_TRUE(document.overwriteByte(1, 0x07));
  document.setLocked(true);
  QSignalSpy changes(&document, &view::HexDocument::changed);
  QSignalSpy replaced(&document, &view::HexDocument::marksReplaced);
  // Offsets 8 and -1 lie outside the eight bytes and are ignored; the mark on byte 1 goes because
  // it is not in the list.
  document.markOnly({3, 4, 8, -1});
  std::vector<qsizetype> marked;
  for (qsizetype i = 0; i < document.size(); ++i)
    if (document.isMarked(i)) marked.push_back(i);
  EXPECT_EQ(marked, (std::vector<qsizetype>{3, 4}));
  EXPECT_EQ(replaced.count(), 1);
  EXPECT_EQ(changes.count(), 0);
  EXPECT_EQ(document.byteAt(1), 0x07);
  EXPECT_TRUE(document.isModified());
  // The lock lets marks change but refuses undo, so it has to be lifted first.
  document.setLocked(false);
  ASSERT_TRUE(document.undo());
  EXPECT_EQ(document.byteAt(1), 0x00);
}

}  // namespace
