// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QAccessible>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <memory>
#include <vector>

#include "app/checksum_tooltip.h"
#include "app/panel_status_bar.h"
#include "app/tform1.h"
#include "support/no_hid_devices.h"
#include "support/qt_printers.h"
#include "support/scripted_dialogs.h"
#include "view/hex_document.h"
#include "view/hex_editor.h"
#include "view/hex_go_to_dialog.h"

namespace {

// Every accessible name under an interface, depth first.
void collectNames(QAccessibleInterface* node, QStringList& names, int depth = 0) {
  if (node == nullptr || depth > 40) return;
  names << node->text(QAccessible::Name);
  for (int i = 0; i < node->childCount(); ++i) collectNames(node->child(i), names, depth + 1);
}

QStringList namesUnder(QObject* object) {
  QStringList names;
  collectNames(QAccessible::queryAccessibleInterface(object), names);
  return names;
}

class WindowReach : public testing::Test {
 protected:
  ScriptedDialogs dialogs;
  NoHidDevices hid;
  TForm1 form{hid, dialogs};
  view::HexEditor* editor = nullptr;

  void SetUp() override {
    QAccessible::setActive(true);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    editor = form.findChild<view::HexEditor*>(QStringLiteral("MPHexEditor1"));
    ASSERT_NE(editor, nullptr);
  }
};

// A screen reader walking the window from its top finds the find bar's every control (the
// mode choice reads as its current choice).
TEST_F(WindowReach, TheFindBarIsInTheWindowsAccessibilityTree) {
  editor->setFocus();
  QTest::keyClick(editor, Qt::Key_H, Qt::ControlModifier);
  const QStringList names = namesUnder(&form);
  for (const char* name : {"Буфер: шестнадцатеричный вид", "Поиск", "Найти", "Байты (hex)", "Назад",
                           "Далее", "Закрыть", "Заменить на", "Заменить", "Заменить всё"})
    EXPECT_TRUE(names.contains(QString::fromUtf8(name))) << name;
}

TEST_F(WindowReach, TheGoToDialogAndTheContextMenuNameTheirControls) {
  editor->goTo();
  ASSERT_NE(editor->goToDialog(), nullptr);
  EXPECT_TRUE(namesUnder(editor->goToDialog()).contains(QString::fromUtf8("Адрес")));
  editor->goToDialog()->reject();

  std::unique_ptr<QMenu> menu(editor->createContextMenu(nullptr));
  const QStringList names = namesUnder(menu.get());
  for (const char* name : {"Заполнить…", "Следующее отличие", "Предыдущее отличие"})
    EXPECT_TRUE(names.contains(QString::fromUtf8(name))) << name;
}

// The digests are of the chip's bytes in the buffer; the count is of the bytes edited since.
TEST_F(WindowReach, TheChecksumTooltipGivesDigestsAndChangedBytes) {
  form.document().overwriteByte(0, 0x00);
  form.document().overwriteByte(5, 0x12);
  QLabel* panel = form.statusPanels()->panel(2);
  QHelpEvent ask(QEvent::ToolTip, QPoint(2, 2), panel->mapToGlobal(QPoint(2, 2)));
  QCoreApplication::sendEvent(panel, &ask);
  const QString tip = panel->toolTip();
  EXPECT_EQ(tip, ChecksumToolTip::text(form.images().editInUse(), 2));
  EXPECT_TRUE(tip.endsWith(QStringLiteral(": 2"))) << tip.toStdString();
}

TEST(ChecksumToolTipText, GivesTheKnownDigestsOfABlankChip) {
  const std::vector<std::uint8_t> blank(256, 0xFF);
  const QString tip = ChecksumToolTip::text(blank, 0);
  EXPECT_TRUE(tip.startsWith(QStringLiteral("CRC-32: ")));
  EXPECT_TRUE(tip.contains(QStringLiteral("SHA-256: "))) << tip.toStdString();
  EXPECT_EQ(ChecksumToolTip::text(
                std::vector<std::uint8_t>{'1', '2', '3', '4', '5', '6', '7', '8', '9'}, 0)
                .section(u'\n', 0, 0),
            QStringLiteral("CRC-32: CBF43926"));
}

}  // namespace
