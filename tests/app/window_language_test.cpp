// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window in English on request, and in Russian otherwise: through the same start-up call
// the programs make, with the translation compiled into them.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTest>
#include <QTranslator>
#include <cctype>
#include <memory>
#include <optional>

#include "app/chip_words.h"
#include "app/operation_words.h"
#include "app/panel_status_bar.h"
#include "app/tform1.h"
#include "app/ui_texts.h"
#include "app/window_language.h"
#include "support/no_hid_devices.h"
#include "support/qt_printers.h"
#include "support/scripted_dialogs.h"
#include "view/hex_editor.h"
#include "view/hex_fill_dialog.h"
#include "view/hex_find_bar.h"
#include "view/hex_go_to_dialog.h"

namespace {

// One setting of the variable and the language it must lead to. The optional keeps an unset
// variable apart from one set to the empty string.
struct LanguageCase {
  std::optional<const char*> value;  // nothing: the variable is not set
  WindowLanguage expected;
  friend void PrintTo(const LanguageCase& c, std::ostream* out) {
    *out << (c.value ? *c.value : "(unset)");
  }
};

// Puts back the exact earlier state. A null array means the variable was not set, so it is
// removed; an empty but not null one is set again to the empty string.
void restoreVariable(const QByteArray& value) {
  if (value.isNull())
    qunsetenv(languageVariable);
  else
    qputenv(languageVariable, value);
}

class LanguageVariable : public testing::TestWithParam<LanguageCase> {};

TEST_P(LanguageVariable, OnlyEnAsksForEnglish) {
  const QByteArray before = qgetenv(languageVariable);
  if (GetParam().value)
    qputenv(languageVariable, *GetParam().value);
  else
    qunsetenv(languageVariable);
  // EXPECT rather than ASSERT, so that a failure still reaches the line that restores the
  // variable.
  EXPECT_EQ(requestedWindowLanguage(), GetParam().expected);
  restoreVariable(before);
}

// Case and surrounding white space do not matter, but the rest must be exactly `en`: " en\n" gives
// English, while "english" and "en_US.UTF-8" merely begin with it and give Russian.
INSTANTIATE_TEST_SUITE_P(Values, LanguageVariable,
                         testing::Values(LanguageCase{std::nullopt, WindowLanguage::russian},
                                         LanguageCase{"", WindowLanguage::russian},
                                         LanguageCase{"en", WindowLanguage::english},
                                         LanguageCase{"EN", WindowLanguage::english},
                                         LanguageCase{" en\n", WindowLanguage::english},
                                         LanguageCase{"ru", WindowLanguage::russian},
                                         LanguageCase{"de", WindowLanguage::russian},
                                         LanguageCase{"english", WindowLanguage::russian},
                                         LanguageCase{"en_US.UTF-8", WindowLanguage::russian}));

// Looks for any character from U+0400 to U+04FF. That also catches a single Cyrillic letter that
// looks Latin, such as the С in a chip's name.
bool hasCyrillic(const QString& text) {
  static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
  return text.contains(cyrillic);
}

// Gathers names and descriptions depth first. It stops at a null node, which a query or a child
// lookup may return, and below depth 40, so that a very deep or circular tree cannot recurse
// without end.
void collectNames(QAccessibleInterface* node, QStringList& names, int depth = 0) {
  if (node == nullptr || depth > 40) return;
  names << node->text(QAccessible::Name) << node->text(QAccessible::Description);
  for (int i = 0; i < node->childCount(); ++i) collectNames(node->child(i), names, depth + 1);
}

// Everything a widget tree shows or tells a screen reader: captions, items, tooltips, titles
// and accessible names.
QStringList textsUnder(QWidget* top) {
  // The top widget is read here because findChildren returns its descendants and not the widget
  // itself.
  QStringList texts{top->windowTitle(), top->toolTip(), top->accessibleName()};
  for (QWidget* widget : top->findChildren<QWidget*>()) {
    texts << widget->windowTitle() << widget->toolTip() << widget->accessibleName();
    if (auto* label = qobject_cast<QLabel*>(widget)) texts << label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) texts << button->text();
    if (auto* field = qobject_cast<QLineEdit*>(widget)) texts << field->placeholderText();
    if (auto* choice = qobject_cast<QComboBox*>(widget))
      for (int i = 0; i < choice->count(); ++i) texts << choice->itemText(i);
  }
  // Actions are not widgets, so the loop above does not meet them.
  for (QAction* action : top->findChildren<QAction*>())
    texts << action->text() << action->toolTip() << action->statusTip();
  collectNames(QAccessible::queryAccessibleInterface(top), texts);
  return texts;
}

// Returns the offending texts and not a bool, so that a failed comparison with an empty list
// prints them.
QStringList cyrillicIn(const QStringList& texts) {
  QStringList found;
  for (const QString& text : texts)
    if (hasCyrillic(text)) found << text;
  return found;
}

// Starts the window as the programs do, with PELNOVO_LANGUAGE as given; puts Qt's translators
// and the default locale back afterwards, so that no other test runs in this language.
class WindowIn : public testing::Test {
 protected:
  ScriptedDialogs dialogs;
  NoHidDevices hid;
  // Built in start and not with the fixture, because the language has to be installed before the
  // window is constructed.
  std::unique_ptr<TForm1> form;

  // The order matters: the variable is set, the language is chosen from it and installed, and only
  // then is the window built and shown. The last wait lets the connection panel get its text, so
  // that it is among the texts the tests read.
  void start(std::optional<const char*> value) {
    if (value)
      qputenv(languageVariable, *value);
    else
      qunsetenv(languageVariable);
    useWindowLanguage(*QCoreApplication::instance(), requestedWindowLanguage());
    form = std::make_unique<TForm1>(hid, dialogs);
    QAccessible::setActive(true);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QTRY_VERIFY(!form->statusPanels()->panelText(3).isEmpty());  // the first device check
  }

  void TearDown() override {
    // The window goes first, while the translators it was built under are still installed.
    form.reset();
    // Finds the translators as children of the application object. Each is removed from the
    // application before it is deleted.
    for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
      QCoreApplication::removeTranslator(translator);
      delete translator;
    }
    QLocale::setDefault(locale_);
    restoreVariable(variable_);
  }

  [[nodiscard]] QString menuTitle(const char* name) const {
    return form->findChild<QAction*>(QString::fromLatin1(name))->text();
  }

  view::HexEditor& editor() const {
    return *form->findChild<view::HexEditor*>(QStringLiteral("MPHexEditor1"));
  }

  // The window with every part of the hex view open that has words of its own.
  QStringList everyText() {
    // Each part is opened and read in turn, since its words exist or show while it is up. The find
    // bar comes first and stays open while the window's own texts are collected.
    editor().setFocus();
    QTest::keyClick(&editor(), Qt::Key_H, Qt::ControlModifier);  // find and replace
    // A selection of 16 bytes, there for the context menu and the fill dialog to work on.
    editor().select(0, 16);
    QStringList texts = textsUnder(form.get());
    // The caller owns the menu it gets, so it is held here and freed on return.
    std::unique_ptr<QMenu> menu(editor().createContextMenu(nullptr));
    texts << textsUnder(menu.get());
    // goTo returns with the dialog up, so its texts can be read on the next line. The dialog is
    // rejected before the fill dialog opens, and the buffer stays unchanged.
    editor().goTo();
    texts << textsUnder(editor().goToDialog());
    editor().goToDialog()->reject();
    editor().fill();
    texts << textsUnder(editor().fillDialog());
    editor().fillDialog()->reject();
    return texts;
  }

 private:
  // Both members take their values when the fixture is constructed, before start changes the
  // locale and the variable; TearDown restores from them.
  QLocale locale_;
  QByteArray variable_ = qgetenv(languageVariable);
};

// Two kinds of check: no Cyrillic in any text collected, and a few English texts by name. The
// second is needed because a collection that came back empty would pass the first.
TEST_F(WindowIn, EnglishShowsNoRussianWordAnywhere) {
  start("en");
  const QStringList texts = everyText();
  EXPECT_EQ(cyrillicIn(texts), QStringList{});
  EXPECT_EQ(menuTitle("N1"), QStringLiteral("Chip"));
  EXPECT_EQ(menuTitle("mCompareCS"), QStringLiteral("Compare checksums"));
  EXPECT_EQ(menuTitle("N242561"), QStringLiteral("24C256"));
  EXPECT_EQ(form->statusPanels()->panelText(2), QStringLiteral("Sum: 7F8000"));
  EXPECT_EQ(form->statusPanels()->panelText(3), QStringLiteral("Disconnected"));
  EXPECT_TRUE(texts.contains(QStringLiteral("Buffer: hex view")));
  EXPECT_TRUE(texts.contains(QStringLiteral("Replace all")));
  EXPECT_TRUE(texts.contains(QStringLiteral("Go to address")));
  EXPECT_TRUE(texts.contains(QStringLiteral("Fill the selection")));
}

// What the operations tell and ask, and the file dialogs' titles, read in English too.
TEST_F(WindowIn, EnglishOperationMessagesAndQuestions) {
  start("en");
  // Covers each outcome an operation can word: blank and not blank, sums that differ and sums that
  // agree, besides the questions, titles and hints.
  QStringList said{questionWords(chip::Question::writeChip),
                   questionWords(chip::Question::eraseChip),
                   reportWords(chip::BlankCheckRecord{chip::blankStatus, 0, 0xFF}),
                   reportWords(chip::BlankCheckRecord{chip::notBlankStatus, 0x100, 0x3C}),
                   reportWords(chip::ChecksumComparison{1, 2}),
                   reportWords(chip::ChecksumComparison{3, 3}),
                   ui::text(ui::loadDialogTitle),
                   ui::text(ui::saveDialogTitle),
                   ui::text(ui::programmerBusyText),
                   ui::text(ui::unopenableProgrammerHint),
                   ui::text(ui::programmerNotOpenedHint),
                   ui::text(ui::checksumToolTipText),
                   ui::text(ui::folderTypeText)};
  for (const auto verdict :
       {chip::Verdict::noAnswer, chip::Verdict::badReadAnswer, chip::Verdict::pageNotWritten,
        chip::Verdict::copiesDiffer, chip::Verdict::badStatus})
    said << reportWords(verdict);
  EXPECT_EQ(cyrillicIn(said), QStringList{});
  // An empty text contains no Cyrillic and would slip through the check above, so it is ruled out
  // separately.
  EXPECT_FALSE(said.contains(QString()));
  // The found byte is written as two hexadecimal digits and its address as six: 0x3C at 0x100
  // reads 3C at 000100.
  EXPECT_EQ(reportWords(chip::BlankCheckRecord{chip::notBlankStatus, 0x100, 0x3C}),
            QStringLiteral("The chip is not blank: 3C at address: 000100"));
  EXPECT_EQ(reportWords(chip::ChecksumComparison{0x7F7F01, 0x7F8000}),
            QStringLiteral("Chip sum: 7F7F01, buffer sum: 7F8000 - The images differ!"));
}

// Runs the window fixture once for each value that must not lead to English.
class RussianWindow : public WindowIn,
                      public testing::WithParamInterface<std::optional<const char*>> {};

// Russian stays the window's language however the variable is missed or mistyped.
TEST_P(RussianWindow, KeepsEveryRussianText) {
  start(GetParam());
  EXPECT_EQ(menuTitle("N1"), QString::fromUtf8(ui::chipMenuText));
  EXPECT_EQ(menuTitle("mRead"), QString::fromUtf8(ui::readText));
  EXPECT_EQ(menuTitle("N242561"), QString::fromUtf8("24С256"));
  EXPECT_EQ(form->statusPanels()->panelText(2), QString::fromUtf8("КС: 7F8000"));
  EXPECT_EQ(form->statusPanels()->panelText(3), QString::fromUtf8(ui::disconnectedText));
  EXPECT_EQ(questionWords(chip::Question::writeChip), QString::fromUtf8("Записать буфер в м/сх ?"));
  // The accessible name of the hex view, the counterpart of "Buffer: hex view" in the English
  // test.
  EXPECT_TRUE(everyText().contains(QString::fromUtf8("Буфер: шестнадцатеричный вид")));
}

// Unset, empty, another language, and a value that merely begins with `en`.
INSTANTIATE_TEST_SUITE_P(UnsetOrNotEn, RussianWindow,
                         testing::Values(std::nullopt, "", "ru", "de", "en_GB"),
                         [](const auto& info) {
                           // Turns each value into a usable test name by keeping its letters and
                           // digits: "en_GB" gives enGB. The unset and the empty value would both
                           // leave nothing, so they get the names Unset and Empty.
                           const std::optional<const char*>& value = info.param;
                           if (!value) return std::string("Unset");
                           std::string name;
                           for (const char* c = *value; *c != '\0'; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name.empty() ? std::string("Empty") : name;
                         });

}  // namespace
