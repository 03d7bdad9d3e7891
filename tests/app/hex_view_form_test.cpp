// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "app/panel_status_bar.h"
#include "app/tform1.h"
#include "app/ui_texts.h"
#include "chip/checksum.h"
#include "support/no_hid_devices.h"
#include "support/qt_printers.h"
#include "support/scripted_dialogs.h"
#include "view/hex_document.h"
#include "view/hex_editor.h"

namespace {

// Types into the hex view inside the real window and checks its layout, and how edits travel from
// the view to the document, the chip image and the checksum panel. Some tests put EditImage out of
// step with the view by hand, so that a copy from the view, or its absence, becomes visible. Tests
// that do not select a chip work on the 32768-byte buffer the window starts with.
QString checksum(const char* digits) { return QString::fromUtf8(ui::checksumPrefix) + digits; }

// The hex view inside the window, typed into as a user would.
class HexView : public testing::Test {
 protected:
  ScriptedDialogs dialogs;
  NoHidDevices hid;
  TForm1 form{hid, dialogs};
  // Initialised after form, in declaration order, since the lookup needs the window's children to
  // exist.
  view::HexEditor* editor = form.findChild<view::HexEditor*>(QStringLiteral("MPHexEditor1"));

  void SetUp() override { ASSERT_NE(editor, nullptr); }
  QString checksumPanel() { return form.statusPanels()->panelText(2); }
};

TEST_F(HexView, FillsThePanelAndShowsSixteenBytesARow) {
  form.show();
  // The view shares the panel with the find bar, which is hidden until asked for.
  const auto* panel = form.findChild<QWidget*>(QStringLiteral("Panel1"));
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->isAncestorOf(editor));
  EXPECT_EQ(QRect(editor->mapTo(panel, QPoint(0, 0)), editor->size()), QRect(1, 1, 656, 495));
  EXPECT_EQ(editor->bytesPerRow(), 16);
  EXPECT_EQ(editor->font().pixelSize(), 13);
  const QFontMetrics cell(editor->font());  // monospace: every character as wide as a digit
  EXPECT_EQ(cell.horizontalAdvance(u'W'), cell.horizontalAdvance(u'0'));
  EXPECT_EQ(cell.horizontalAdvance(u'.'), cell.horizontalAdvance(u'0'));
  EXPECT_EQ(editor->hexLayout().documentSize(), 32768);
  // The last row starts at 32768 - 16 = 32752 = 0x7FF0. Offsets have four digits here, but two for
  // a 256-byte document.
  EXPECT_EQ(editor->hexLayout().offsetText(32768 - 16), QStringLiteral("0x7FF0"));
}

TEST_F(HexView, TypingADigitThatChangesAByteReachesTheImageAndTheChecksum) {
  form.N24021Click();
  // The first digit replaces the high half of 0xFF, giving 0x1F. The sum falls by 0xE0, from
  // 0xFF00 to 0xFE20.
  QTest::keyClicks(editor, "1");
  EXPECT_EQ(form.document().byteAt(0), 0x1F);
  EXPECT_EQ(form.images().EditImage[0], 0x1F);
  EXPECT_TRUE(form.document().isMarked(0));
  EXPECT_EQ(checksumPanel(), checksum("00FE20"));
  // The second digit lands in the low half of the same byte: 0x1F becomes 0x10 and the sum falls
  // by 0x0F to 0xFE11.
  QTest::keyClicks(editor, "0");
  EXPECT_EQ(form.images().EditImage[0], 0x10);
  EXPECT_EQ(checksumPanel(), checksum("00FE11"));
}

TEST_F(HexView, TypingTheDigitAlreadyThereRaisesNoNotice) {
  form.N24021Click();
  form.images().EditImage[0] = 0x00;  // out of step on purpose: a notice would copy it back
  QSignalSpy changes(&form.document(), &view::HexDocument::changed);
  QTest::keyClicks(editor, "F");
  EXPECT_EQ(changes.count(), 0);
  EXPECT_EQ(form.images().EditImage[0], 0x00);
  // Had the sum been taken anew from the altered image, it would read 00FE01.
  EXPECT_EQ(checksumPanel(), checksum("00FF00"));
  EXPECT_FALSE(form.document().isMarked(0));
}

TEST_F(HexView, FillBufferOnA24C02LeavesExactly256CleanBytes) {
  // Dirties the larger document first, so the checks below show that selecting the chip drops the
  // marks, the undo history, the modified flag and the caret position.
  QTest::keyClicks(editor, "12");
  form.N24021Click();
  const view::HexDocument& document = form.document();
  EXPECT_EQ(document.size(), 256);
  for (qsizetype i = 0; i < document.size(); ++i) ASSERT_FALSE(document.isMarked(i)) << i;
  EXPECT_FALSE(form.document().undoStack().canUndo());
  EXPECT_FALSE(document.isModified());
  EXPECT_EQ(editor->hexLayout().offsetText(0), QStringLiteral("0x00"));
  EXPECT_EQ(editor->hexLayout().offsetText(0xF0), QStringLiteral("0xF0"));
  EXPECT_EQ(editor->caret(), (view::HexPosition{}));
}

TEST_F(HexView, LeavingTheViewForAnotherControlCopiesItIntoTheImage) {
  // The central widget owns the line edit and deletes it along with the form.
  auto* other = new QLineEdit(form.centralWidget());
  other->move(0, 0);
  form.show();
  form.activateWindow();
  // Widgets get focus events only in an active window, so without this wait the editor could not
  // lose the focus.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  editor->setFocus();
  form.images().EditImage[5] = 0x00;  // only a copy from the view brings 0xFF back

  other->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(form.images().EditImage[5], 0xFF);
  // No chip is selected, so the whole buffer counts: 32768 * 0xFF = 0x7F8000.
  EXPECT_EQ(checksumPanel(), checksum("7F8000"));
}

}  // namespace
