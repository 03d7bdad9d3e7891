// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "support/qt_printers.h"
#include "view/hex_document.h"

namespace {

using view::HexDocument;

// Applies a list of patches to a six-byte document and checks the result from four sides: the
// return value, the bytes, the marks and the number of change signals. A single undo must then
// bring back the initial bytes and clear the marks, which shows that several runs form one step.
// Refused patches and patches that change nothing must leave no trace in any of these.
struct PatchCase {
  const char* name;
  std::vector<HexDocument::Patch> patches;
  bool locked;
  // Whether the call must report an edit. The same flag gives the expected signal count and
  // whether there is a step to undo.
  bool edits;
  QByteArray expected;
  // One digit per byte of the document, '1' where the byte must be marked as changed.
  const char* marks;
  friend void PrintTo(const PatchCase& c, std::ostream* out) { *out << c.name; }
};

class Patches : public testing::TestWithParam<PatchCase> {};

// The explicit length is needed because the first byte is zero, which would otherwise end the
// string at once.
const QByteArray initial("\x00\x11\x22\x33\x44\x55", 6);

QString marksOf(const HexDocument& document) {
  QString flags;
  for (qsizetype i = 0; i < document.size(); ++i) flags += document.isMarked(i) ? u'1' : u'0';
  return flags;
}

// Runs of bytes overwrite in one undo step and one notice; only changed values are marked.
TEST_P(Patches, OverwriteInOneStepOrNotAtAll) {
  HexDocument document;
  document.load(initial);
  document.setLocked(GetParam().locked);
  // Created after loading and locking, so signals from those calls are not counted.
  QSignalSpy changes(&document, &HexDocument::changed);
  EXPECT_EQ(document.overwriteBytes(GetParam().patches), GetParam().edits);
  EXPECT_EQ(document.bytes().toHex(' '), GetParam().expected.toHex(' '));
  EXPECT_EQ(marksOf(document), QString::fromLatin1(GetParam().marks));
  EXPECT_EQ(changes.count(), GetParam().edits ? 1 : 0);

  // Unlocked first, so that a false from undo() in the locked case means there was no step, not
  // that the lock stood in the way.
  document.setLocked(false);
  EXPECT_EQ(document.undo(), GetParam().edits);
  EXPECT_EQ(document.bytes(), initial);
  EXPECT_EQ(marksOf(document), QStringLiteral("000000"));
}

// Patches are taken together or not at all: in PastTheEndIsRefusedWhole the second run would end
// at 5 + 2 = 7 in a document of 6 bytes, so the valid first run must not be written either. In
// SameValuesAreNotMarked byte 1 already holds 0x11, so only byte 2 gets a mark.
INSTANTIATE_TEST_SUITE_P(
    Runs, Patches,
    testing::Values(
        PatchCase{"OneRun",
                  {{1, QByteArray("\xAA\xBB", 2)}},
                  false,
                  true,
                  QByteArray("\x00\xAA\xBB\x33\x44\x55", 6),
                  "011000"},
        PatchCase{"SeveralRuns",
                  {{0, QByteArray("\xAA", 1)}, {4, QByteArray("\xBB\xCC", 2)}},
                  false,
                  true,
                  QByteArray("\xAA\x11\x22\x33\xBB\xCC", 6),
                  "100011"},
        PatchCase{"SameValuesAreNotMarked",
                  {{1, QByteArray("\x11\xBB", 2)}},
                  false,
                  true,
                  QByteArray("\x00\x11\xBB\x33\x44\x55", 6),
                  "001000"},
        PatchCase{"NothingChangesNoEdit",
                  {{2, QByteArray("\x22\x33", 2)}},
                  false,
                  false,
                  initial,
                  "000000"},
        PatchCase{"PastTheEndIsRefusedWhole",
                  {{0, QByteArray("\xAA", 1)}, {5, QByteArray("\xBB\xCC", 2)}},
                  false,
                  false,
                  initial,
                  "000000"},
        PatchCase{"BeforeTheStartIsRefused",
                  {{-1, QByteArray("\xAA", 1)}},
                  false,
                  false,
                  initial,
                  "000000"},
        PatchCase{"LockedIsRefused", {{0, QByteArray("\xAA", 1)}}, true, false, initial, "000000"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
