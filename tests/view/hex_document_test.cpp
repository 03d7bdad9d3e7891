#include <gtest/gtest.h>

#include <QBuffer>
#include <QSignalSpy>

#include "view/hex_document.h"

namespace {

TEST(HexDocument, StartsEmptyWithNoFileAndReadOnly) {
  view::HexDocument document;
  EXPECT_EQ(document.size(), 0);
  EXPECT_EQ(document.fileName(), QStringLiteral("---"));
  EXPECT_TRUE(document.isReadOnly());
  EXPECT_FALSE(document.isModified());
}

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
  EXPECT_FALSE(document.isModified());
  ASSERT_TRUE(document.redo());
  EXPECT_EQ(document.byteAt(5), 0x1F);
  EXPECT_EQ(changes.count(), 4);
}

TEST(HexDocument, OverwriteWithTheSameValueIsNoEdit) {
  view::HexDocument document;
  document.load(QByteArray(4, '\x20'));
  QSignalSpy changes(&document, &view::HexDocument::changed);
  EXPECT_FALSE(document.overwriteByte(1, 0x20));
  EXPECT_EQ(changes.count(), 0);
  EXPECT_FALSE(document.isModified());
  EXPECT_FALSE(document.isMarked(1));
}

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
  EXPECT_FALSE(document.removeBytes(5, 2)) << "past the end";
}

TEST(HexDocument, LockedDocumentRefusesEveryEdit) {
  view::HexDocument document;
  document.load(QByteArray(8, '\0'));
  ASSERT_TRUE(document.overwriteByte(0, 1));
  document.setLocked(true);
  EXPECT_FALSE(document.overwriteByte(1, 1));
  EXPECT_FALSE(document.insertBytes(0, QByteArray("a")));
  EXPECT_FALSE(document.removeBytes(0, 1));
  EXPECT_FALSE(document.undo());
  EXPECT_EQ(document.byteAt(0), 1);
}

TEST(HexDocument, LoadKeepsFileNameAndFlagWhileSaveMarksClean) {
  view::HexDocument document;
  QSignalSpy reloads(&document, &view::HexDocument::reloaded);
  QBuffer source;
  source.setData(QByteArray("\x01\x02\x03", 3));
  source.open(QIODevice::ReadOnly);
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

  document.markSaved(QStringLiteral("/tmp/x.bin"));
  EXPECT_FALSE(document.isModified());
  EXPECT_FALSE(document.isReadOnly());
  EXPECT_FALSE(document.isMarked(0));
  EXPECT_FALSE(document.undoStack().canUndo());
  EXPECT_EQ(document.fileName(), QStringLiteral("/tmp/x.bin"));
}

}  // namespace
