// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <functional>
#include <memory>

#include "support/qt_printers.h"
#include "view/hex_document.h"
#include "view/hex_editor.h"

namespace {

using view::HexDocument;
using view::HexEditor;

// Checks the context menu of a HexEditor: its item texts and shortcuts, which items are enabled in
// a given state, and that a right click opens it and an item acts. Two helpers turn a menu into a
// list or a string of flags, leaving separators out, so that a whole menu is compared at once. The
// state tests first put the editor, document and clipboard into a state and only then ask for a
// new menu.
QStringList itemTexts(const QMenu& menu) {
  QStringList texts;
  for (const QAction* action : menu.actions())
    if (!action->isSeparator()) texts << action->text();
  return texts;
}

// Which items can be chosen, in menu order: "1" for an enabled one, "0" for a greyed one.
QString enabledItems(const QMenu& menu) {
  QString flags;
  for (const QAction* action : menu.actions())
    if (!action->isSeparator()) flags += action->isEnabled() ? u'1' : u'0';
  return flags;
}

// Loads 256 zero bytes but does not show the editor: createContextMenu() can be called on a hidden
// one, and only the right-click test needs a window.
class ContextMenu : public testing::Test {
 protected:
  HexDocument document;
  HexEditor editor{document};

  void SetUp() override {
    editor.resize(656, 495);
    document.load(QByteArray(256, '\0'));
  }
};

TEST_F(ContextMenu, NamesItsItemsInRussianWithTheirKeys) {
  // Created without a parent, so the unique_ptr is the menu's only owner.
  std::unique_ptr<QMenu> menu(editor.createContextMenu(nullptr));
  EXPECT_EQ(itemTexts(*menu),
            QString::fromUtf8("Копировать|Вырезать|Вставить|Выделить всё|"
                              "Перейти к адресу…|Найти…|Заполнить…|Следующее отличие|"
                              "Предыдущее отличие")
                .split(u'|'));
  // An item without a shortcut adds an empty string, so the fill item appears as the gap between
  // the two bars after Ctrl+F.
  QStringList keys;
  for (const QAction* action : menu->actions())
    if (!action->isSeparator()) keys << action->shortcut().toString(QKeySequence::PortableText);
  EXPECT_EQ(keys,
            QStringLiteral("Ctrl+C|Ctrl+X|Ctrl+V|Ctrl+A|Ctrl+G|Ctrl+F||F8|Shift+F8").split(u'|'));
  for (const QAction* action : menu->actions())
    EXPECT_TRUE(action->isShortcutVisibleInContextMenu() || action->isSeparator());
}

struct MenuCase {
  const char* name;
  // Runs after the test has filled the clipboard, so a case can empty it again.
  std::function<void(HexEditor&, HexDocument&)> state;
  const char* enabled;  // copy, cut, paste, select all, go to, find, fill, next, previous
  friend void PrintTo(const MenuCase& c, std::ostream* out) { *out << c.name; }
};

// ContextMenu already derives from testing::Test; WithParamInterface adds the parameter without a
// second Test base.
class MenuState : public ContextMenu, public testing::WithParamInterface<MenuCase> {};

TEST_P(MenuState, GreysWhatWouldBeRefused) {
  // Valid hex, so paste is enabled unless the case's state prevents it.
  QApplication::clipboard()->setText(QStringLiteral("00"));
  GetParam().state(editor, document);
  std::unique_ptr<QMenu> menu(editor.createContextMenu(nullptr));
  EXPECT_EQ(enabledItems(*menu), QString::fromLatin1(GetParam().enabled));
}

// The caret starts on the high digit of byte 0 and moves by digits: three steps end on the low
// digit of byte 1, which selects bytes 0 and 1.
void selectTwo(HexEditor& editor) {
  QTest::keyClick(&editor, Qt::Key_Right, Qt::ShiftModifier);
  QTest::keyClick(&editor, Qt::Key_Right, Qt::ShiftModifier);
  QTest::keyClick(&editor, Qt::Key_Right, Qt::ShiftModifier);
}

// Read against the order given at the field: a selection in overwrite mode turns 001111000 into
// 101111100, adding copy and fill; insert mode adds cut. An empty view keeps only paste, and one
// changed byte enables the two difference items.
INSTANTIATE_TEST_SUITE_P(
    States, MenuState,
    testing::Values(
        MenuCase{"NothingSelected", [](HexEditor&, HexDocument&) {}, "001111000"},
        MenuCase{"SelectedInOverwriteMode", [](HexEditor& e, HexDocument&) { selectTwo(e); },
                 "101111100"},
        MenuCase{"SelectedInInsertMode",
                 [](HexEditor& e, HexDocument&) {
                   QTest::keyClick(&e, Qt::Key_Insert);
                   selectTwo(e);
                 },
                 "111111100"},
        MenuCase{"LockedCopiesFindsAndGoesButNeverEdits",
                 [](HexEditor& e, HexDocument& d) {
                   // Insert mode and a selection would enable cut, so the 0 in its place is due to
                   // the lock.
                   QTest::keyClick(&e, Qt::Key_Insert);
                   selectTwo(e);
                   d.setLocked(true);
                 },
                 "100111000"},
        MenuCase{"EmptyClipboard",
                 [](HexEditor&, HexDocument&) { QApplication::clipboard()->clear(); }, "000111000"},
        MenuCase{"EmptyView", [](HexEditor&, HexDocument& d) { d.load({}); }, "001000000"},
        MenuCase{"ChangedBytesCanBeWalked",
                 [](HexEditor&, HexDocument& d) { d.overwriteByte(9, 1); }, "001111011"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContextMenu, ARightClickPopsItUpAndItsItemsAct) {
  editor.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
  const QPoint at(100, 20);
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, editor.viewport()->mapToGlobal(at));
  // sendEvent() returns only after the handler has finished, so the menu has to be opened without
  // blocking for the lines below to be reached.
  QCoreApplication::sendEvent(editor.viewport(), &event);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  // actions() counts the separator, which itemTexts() leaves out: index 4 here is index 3 there.
  menu->actions()[4]->trigger();  // after copy, cut, paste and a separator: select all
  menu->close();
  EXPECT_EQ(editor.selection().size(), 256);
}

}  // namespace
