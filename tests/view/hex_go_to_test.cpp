// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "support/qt_printers.h"
#include "view/hex_document.h"
#include "view/hex_editor.h"
#include "view/hex_go_to_dialog.h"

namespace {

using view::HexEditor;

// Drives the editor's go-to dialog as a user would: a key shortcut opens it, text is typed and
// Return accepts it. Each case pairs the typed text with the offset it must reach, or -1 for text
// that must be refused. The fixture loads 32768 bytes, so 0x7FFF is the last offset a case can
// reach.
struct GoToCase {
  const char* name;
  const char* typed;
  qsizetype expected;  // -1: the dialog refuses it and stays open
  friend void PrintTo(const GoToCase& c, std::ostream* out) { *out << c.name; }
};

class GoTo : public testing::TestWithParam<GoToCase> {
 protected:
  view::HexDocument document;
  HexEditor editor{document};

  void SetUp() override {
    editor.resize(656, 495);
    document.load(QByteArray(32768, '\xFF'));
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
  }
};

TEST_P(GoTo, MovesTheCaretThereInViewOrRefusesInTheDialog) {
  // Starts a selection on byte 0, so the empty selection checked at the end proves that the jump
  // dropped it. The caret stays on offset 0, which the refusal branch relies on.
  QTest::keyClick(&editor, Qt::Key_Right, Qt::ShiftModifier);
  QTest::keyClick(&editor, Qt::Key_G, Qt::ControlModifier);
  view::HexGoToDialog* dialog = editor.goToDialog();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(dialog->isVisible());
  auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("offset"));
  QTest::keyClicks(field, QString::fromLatin1(GetParam().typed));
  QTest::keyClick(field, Qt::Key_Return);

  const auto* problem = dialog->findChild<QLabel*>(QStringLiteral("problem"));
  if (GetParam().expected < 0) {
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(problem->text().isEmpty());
    EXPECT_EQ(editor.caret().offset, 0);
    return;
  }
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(editor.caret(), (view::HexPosition{GetParam().expected, view::HexColumn::hex, 0}));
  EXPECT_TRUE(editor.selection().isEmpty());
  const qsizetype row = GetParam().expected / 16;
  EXPECT_GE(row, editor.firstVisibleRow());
  // Integer division leaves out a row cut off at the bottom, so the target row must be fully
  // visible.
  const int rowsShown = editor.viewport()->height() / editor.hexLayout().cell().lineHeight;
  EXPECT_LT(row, editor.firstVisibleRow() + rowsShown) << "the row is on screen";
}

// Bare digits are read as hex and a leading # means decimal. "8000" and "#32768" both name the
// document's size, one past the last byte, and are refused.
INSTANTIATE_TEST_SUITE_P(
    HexAndDecimal, GoTo,
    testing::Values(GoToCase{"PlainHex", "7FC0", 0x7FC0}, GoToCase{"HexWith0x", "0x7fc0", 0x7FC0},
                    GoToCase{"UpperCase0X", "0X10", 0x10},
                    GoToCase{"DecimalAfterHash", "#100", 100},
                    GoToCase{"BlanksAround", " 0x7FFF ", 0x7FFF},
                    GoToCase{"BackToTheStart", "0", 0}, GoToCase{"JustBeyondTheEnd", "8000", -1},
                    GoToCase{"DecimalBeyondTheEnd", "#32768", -1},
                    GoToCase{"NotANumber", "xyz", -1}, GoToCase{"DecimalIsNotHex", "#1F", -1},
                    GoToCase{"Huge", "0xFFFFFFFFFFFFFFFFFF", -1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
