// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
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

// Pastes and undoes in the hex view through key presses and follows each change into the chip
// image and the checksum panel. The expected digits are written out by hand, so they do not depend
// on the code that formats the sum.
QString checksum(const char* digits) { return QString::fromUtf8(ui::checksumPrefix) + digits; }

// A paste in the window's view is one notice: the image and the checksum follow it, and
// follow its undo.
TEST(HexViewClipboard, APasteAndItsUndoReachTheImageAndTheChecksum) {
  ScriptedDialogs dialogs;
  NoHidDevices hid;
  TForm1 form{hid, dialogs};
  auto* editor = form.findChild<view::HexEditor*>(QStringLiteral("MPHexEditor1"));
  ASSERT_NE(editor, nullptr);
  form.N24021Click();
  QGuiApplication::clipboard()->setText(QStringLiteral("01 02 03 04"));
  // Created after the chip is selected, so notices from filling the view are not counted.
  QSignalSpy changes(&form.document(), &view::HexDocument::changed);

  QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(changes.count(), 1);
  EXPECT_EQ(form.images().EditImage[0], 0x01);
  EXPECT_EQ(form.images().EditImage[3], 0x04);
  EXPECT_EQ(form.images().EditImage[4], 0xFF);
  // 252 bytes of 0xFF give 0xFB04, and 1 + 2 + 3 + 4 adds 0x0A: 0xFB0E.
  EXPECT_EQ(form.statusPanels()->panelText(2), checksum("00FB0E"));

  QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
  // The spy's count runs on from the paste, so 2 means that the undo raised a single notice.
  EXPECT_EQ(changes.count(), 2);
  EXPECT_EQ(form.images().EditImage[0], 0xFF);
  EXPECT_EQ(form.statusPanels()->panelText(2), checksum("00FF00"));
}

}  // namespace
