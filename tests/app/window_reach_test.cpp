// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QAccessible>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTest>
#include <memory>
#include <vector>

#include "app/checksum_tooltip.h"
#include "app/menu_mnemonics.h"
#include "app/panel_status_bar.h"
#include "app/tform1.h"
#include "support/no_hid_devices.h"
#include "support/qt_printers.h"
#include "support/scripted_dialogs.h"
#include "view/hex_document.h"
#include "view/hex_editor.h"
#include "view/hex_editor_texts.h"
#include "view/hex_find_bar.h"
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

QString accessibleName(QObject* object) {
  QAccessibleInterface* node = QAccessible::queryAccessibleInterface(object);
  return node != nullptr ? node->text(QAccessible::Name) : QString();
}

// What the find bar says reaches a screen reader as the status's name. (The notice of each
// change goes out only where a screen reader listens, which no test platform has.)
TEST_F(WindowReach, TheFindBarsStatusReadsAsItsName) {
  editor->setFocus();
  QTest::keyClick(editor, Qt::Key_F, Qt::ControlModifier);
  auto* field = form.findChild<QLineEdit*>(QStringLiteral("findPattern"));
  auto* status = form.findChild<QLabel*>(QStringLiteral("findStatus"));
  ASSERT_NE(field, nullptr);
  ASSERT_NE(status, nullptr);
  QTest::keyClicks(field, QStringLiteral("12 34 56"));
  QTest::keyClick(field, Qt::Key_Return);
  ASSERT_EQ(editor->findStatus(), view::hextext::text(view::hextext::notFound));
  EXPECT_EQ(accessibleName(status), editor->findStatus());
}

// The view's scroll bars and every status panel, an empty one too, read as something.
TEST_F(WindowReach, TheScrollBarsAndTheStatusPanelsHaveNames) {
  QStringList blank;
  const auto check = [&blank](QObject* object, const QString& which) {
    if (accessibleName(object).trimmed().isEmpty()) blank << which;
  };
  check(editor->verticalScrollBar(), QStringLiteral("vertical scroll bar"));
  check(editor->horizontalScrollBar(), QStringLiteral("horizontal scroll bar"));
  for (int i = 0; i < PanelStatusBar::panelCount; ++i)
    check(form.statusPanels()->panel(i), QStringLiteral("panel %1").arg(i));
  EXPECT_EQ(blank, QStringList());
  EXPECT_EQ(accessibleName(form.statusPanels()->panel(2)), form.statusPanels()->panelText(2));
}

// Every item of the menu bar is read by a name, but for the spacer, which a screen reader
// passes over as an unseen separator; its caption stays the run of blanks it is.
TEST_F(WindowReach, TheMenuBarReadsEachItemByNameAndPassesOverTheSpacer) {
  auto* bar = form.findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
  QAccessibleInterface* barNode = QAccessible::queryAccessibleInterface(bar);
  ASSERT_NE(barNode, nullptr);
  QStringList unnamed;
  int separators = 0;
  for (int i = 0; i < barNode->childCount(); ++i) {
    QAccessibleInterface* item = barNode->child(i);
    ASSERT_NE(item, nullptr);
    if (item->role() == QAccessible::Separator && item->state().invisible) {
      ++separators;
      EXPECT_EQ(item->text(QAccessible::Name), QString());
      EXPECT_EQ(item->parent(), barNode);
    } else if (item->text(QAccessible::Name).trimmed().isEmpty()) {
      unnamed << QString::number(i);
    }
  }
  EXPECT_EQ(unnamed, QStringList());
  EXPECT_EQ(separators, 1);
  auto* spacer = form.findChild<QAction*>(QStringLiteral("N17"));
  ASSERT_NE(spacer, nullptr);
  EXPECT_TRUE(spacer->text().trimmed().isEmpty());
  EXPECT_FALSE(spacer->text().isEmpty());
}

struct MnemonicCase {
  const char* item;
  const char* letter;
  friend void PrintTo(const MnemonicCase& c, std::ostream* out) { *out << c.item; }
};

class MenuMnemonic : public WindowReach, public testing::WithParamInterface<MnemonicCase> {};

// Each item of the bar and of its menus whose caption starts with a letter has one of its own;
// the captions themselves stay as they are.
TEST_P(MenuMnemonic, IsTheLetterOfTheItem) {
  auto* item = form.findChild<QAction*>(QString::fromLatin1(GetParam().item));
  ASSERT_NE(item, nullptr);
  const QChar letter = menuMnemonic(*item);
  EXPECT_EQ(letter.isNull() ? QString() : QString(letter), QString::fromUtf8(GetParam().letter));
  EXPECT_FALSE(item->text().contains(u'&'));
}

INSTANTIATE_TEST_SUITE_P(
    Items, MenuMnemonic,
    testing::Values(MnemonicCase{"N1", "М"}, MnemonicCase{"N4", "Б"}, MnemonicCase{"N14", "Т"},
                    MnemonicCase{"N18", "А"}, MnemonicCase{"N11", "В"}, MnemonicCase{"mRead", "Ч"},
                    MnemonicCase{"mWriteBuffer", "З"}, MnemonicCase{"mFastWrite", "Б"},
                    MnemonicCase{"mCompareChip", "С"}, MnemonicCase{"mIsClear", "П"},
                    MnemonicCase{"mClearAll", "О"}, MnemonicCase{"mCompareCS", "К"},
                    MnemonicCase{"mLoadFromFile", "З"}, MnemonicCase{"mSaveToFile", "С"},
                    MnemonicCase{"mClearBuffer", "О"}, MnemonicCase{"N242561", ""},
                    MnemonicCase{"mA0", ""}),
    [](const auto& info) { return std::string(info.param.item); });

// A screen reader walking the chip menu reads the comparison with the chip by its caption.
TEST_F(WindowReach, TheChipMenuReadsTheComparisonWithTheChipByItsRussianName) {
  auto* chipMenu = form.findChild<QMenu*>(QStringLiteral("N1Menu"));
  ASSERT_NE(chipMenu, nullptr);
  EXPECT_TRUE(namesUnder(chipMenu).contains(QString::fromUtf8("Сверить с микросхемой")));
}

// Alt with the letter opens the menu, and the letter alone then runs its item.
TEST_F(WindowReach, AltAndTheLetterOpenTheMenuAndTheLetterRunsAnItem) {
  QAction* buffer = form.findChild<QAction*>(QStringLiteral("N4"));
  ASSERT_NE(buffer, nullptr);
  EXPECT_EQ(buffer->shortcut(), QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(u'Б'))));
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  editor->setFocus();
  QTest::sendKeyEvent(QTest::Click, editor, Qt::Key(u'Б'), QString(u'б'), Qt::AltModifier);
  QTRY_VERIFY(buffer->menu()->isVisible());
  EXPECT_EQ(form.menuBar()->activeAction(), buffer);
  dialogs.files.push_back(std::nullopt);  // the load dialog, cancelled
  QTest::sendKeyEvent(QTest::Click, buffer->menu(), Qt::Key(u'З'), QString(u'з'), Qt::NoModifier);
  EXPECT_EQ(dialogs.openSetups.size(), 1u);
  EXPECT_FALSE(buffer->menu()->isVisible());
}

TEST(MnemonicLetters, AGroupWhereOneCaptionCannotHaveALetterOfItsOwnGetsNone) {
  EXPECT_EQ(mnemonicLetters({QStringLiteral("A0"), QStringLiteral("A1")}), QList<QChar>());
  EXPECT_EQ(mnemonicLetters({QStringLiteral("24C02")}), QList<QChar>());
  EXPECT_EQ(mnemonicLetters({QStringLiteral("Chip"), QStringLiteral("Chip type")}),
            (QList<QChar>{u'C', u'T'}));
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
