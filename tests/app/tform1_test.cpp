// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <algorithm>
#include <string>
#include <vector>

#include "app/panel_status_bar.h"
#include "app/tform1.h"
#include "app/ui_texts.h"
#include "chip/checksum.h"
#include "support/no_hid_devices.h"
#include "support/qt_printers.h"
#include "support/scripted_dialogs.h"
#include "view/hex_document.h"

namespace {

// Builds the text expected in the checksum panel: the prefix and then the sum as six hexadecimal
// digits.
QString checksum(const char* digits) { return QString::fromUtf8(ui::checksumPrefix) + digits; }

// A whole window with no programmer attached. `dialogs` and `hid` are declared before `form`
// because members are built in that order and `form` is constructed from both; they are also
// destroyed after it.
class Form : public testing::Test {
 protected:
  ScriptedDialogs dialogs;
  NoHidDevices hid;
  TForm1 form{hid, dialogs};

  // Looks an action up by object name. The check is an EXPECT because an ASSERT cannot be used in
  // a function that returns a value.
  QAction* item(const char* name) {
    auto* action = form.findChild<QAction*>(QString::fromLatin1(name));
    EXPECT_NE(action, nullptr) << name;
    return action;
  }
  QString panel(int i) { return form.statusPanels()->panelText(i); }
  // Walks the whole catalogue, so a result of exactly one name also proves that no other type is
  // ticked.
  std::vector<std::string> checkedChipTypes() {
    std::vector<std::string> checked;
    for (const auto& type : chip::chipCatalogue)
      if (item(std::string(type.menuItem).c_str())->isChecked())
        checked.emplace_back(type.menuItem);
    return checked;
  }
};

TEST_F(Form, StartsOnThe24C256WithClearedImagesAndAHiddenProgressBar) {
  EXPECT_EQ(checkedChipTypes(), std::vector<std::string>{"N242561"});
  EXPECT_FALSE(item("mA0")->isChecked());
  EXPECT_FALSE(item("mA1")->isChecked());
  // A cleared image is all 0xFF: 32768 bytes times 0xFF is 0x7F8000.
  EXPECT_EQ(panel(2), checksum("7F8000"));
  EXPECT_EQ(panel(1), QString());
  EXPECT_EQ(panel(3), QString()) << "empty until the first device check";
  EXPECT_EQ(form.images().ChipCapacity, 32768);
  EXPECT_EQ(form.document().size(), 32768);

  const PanelStatusBar* bar = form.statusPanels();
  EXPECT_EQ(bar->panelWidth(0), 300);
  EXPECT_EQ(bar->panelWidth(1), 200);
  EXPECT_EQ(bar->panelWidth(2), 80);
  // The left edge is the sum of the widths before it: 300 + 200 + 80.
  EXPECT_EQ(bar->panelLeft(3), 580);
  EXPECT_TRUE(bar->panel(2)->alignment() & Qt::AlignRight);

  auto* progress = form.findChild<QProgressBar*>(QStringLiteral("PB1"));
  ASSERT_NE(progress, nullptr);
  EXPECT_EQ(progress->parentWidget(), bar);
  EXPECT_TRUE(progress->isHidden());
  // The progress bar lies inside the first panel, which is 300 wide, and takes its height from the
  // status bar.
  EXPECT_EQ(progress->geometry(), QRect(1, 2, 297, bar->height() - 3));
  EXPECT_TRUE(item("N1")->isEnabled()) << "enabled as declared until the first device check";
}

// One chip type as its menu item shows it. `clearedSum` is `capacity` times 0xFF, the sum of an
// image full of 0xFF.
struct ChipTypeCase {
  const char* item;
  const char* caption;
  int capacity;
  const char* clearedSum;
  friend void PrintTo(const ChipTypeCase& type, std::ostream* out) { *out << type.item; }
};

// Joins the form fixture with a parameter; Form already supplies the testing::Test base.
class ChipTypeSelection : public Form, public testing::WithParamInterface<ChipTypeCase> {};

TEST_P(ChipTypeSelection, ClearsBothImagesAndShowsTheClearedSum) {
  auto& images = form.images();
  // Leaves something to clear in all three places. Byte 65535 lies past the end of every type but
  // the largest, so clearing up to the new capacity alone would miss it.
  images.EditImage[0] = 0;
  images.ChipImage[65535] = 0;
  images.PageDirtyMap[5] = 1;
  QAction* type = item(GetParam().item);
  EXPECT_EQ(type->text(), QString::fromUtf8(GetParam().caption));

  type->trigger();
  type->trigger();  // reselecting clears again and keeps the mark

  EXPECT_EQ(checkedChipTypes(), std::vector<std::string>{GetParam().item});
  EXPECT_EQ(images.ChipCapacity, GetParam().capacity);
  // The families part between 2048 and 4096 bytes: 24С16 is still small, 24С32 is already large.
  EXPECT_EQ(images.ChipFamily, GetParam().capacity <= 2048 ? chip::SmallFamily : chip::LargeFamily);
  // Goes over the full arrays and not just the first ChipCapacity bytes.
  EXPECT_TRUE(std::ranges::all_of(images.EditImage, [](auto b) { return b == 0xFF; }));
  EXPECT_TRUE(std::ranges::all_of(images.ChipImage, [](auto b) { return b == 0xFF; }));
  EXPECT_EQ(images.PageDirtyMap[5], 0);
  EXPECT_EQ(form.document().size(), GetParam().capacity);
  EXPECT_EQ(panel(2), checksum(GetParam().clearedSum));
}

// The sums follow from the capacities: 256 × 0xFF is 0x00FF00, and 65536 × 0xFF is 0xFF0000, which
// still fits in six digits. The captions are spelt with a Cyrillic С.
INSTANTIATE_TEST_SUITE_P(EveryType, ChipTypeSelection,
                         testing::Values(ChipTypeCase{"N24021", "24С02", 256, "00FF00"},
                                         ChipTypeCase{"N24041", "24С04", 512, "01FE00"},
                                         ChipTypeCase{"N24081", "24С08", 1024, "03FC00"},
                                         ChipTypeCase{"N24161", "24С16", 2048, "07F800"},
                                         ChipTypeCase{"N24321", "24С32", 4096, "0FF000"},
                                         ChipTypeCase{"N24641", "24С64", 8192, "1FE000"},
                                         ChipTypeCase{"N241281", "24С128", 16384, "3FC000"},
                                         ChipTypeCase{"N242561", "24С256", 32768, "7F8000"},
                                         ChipTypeCase{"N245121", "24С512", 65536, "FF0000"}),
                         [](const auto& info) { return std::string(info.param.item); });

// An edit in the document must reach both the edit image and the panel. The cleared sum 0xFF00
// loses 0xFF and gains 0x01, which gives 0xFE02.
TEST_F(Form, OneChangedByteOfA24C02ShowsInTheChecksum) {
  form.N24021Click();
  ASSERT_TRUE(form.document().overwriteByte(10, 0x01));
  EXPECT_EQ(form.images().EditImage[10], 0x01);
  EXPECT_EQ(panel(2), checksum("00FE02"));
}

TEST_F(Form, SmallerChipAfterLargerBringsNothingBack) {
  form.N245121Click();
  // Offset 60000 exists in the 65536-byte chip but not in the 256-byte one. Were a selection to
  // clear just its own capacity, this byte would return with the larger chip.
  form.images().EditImage[60000] = 0x12;
  form.N24021Click();
  form.N245121Click();
  EXPECT_EQ(form.images().EditImage[60000], 0xFF);
}

// Clearing the buffer is narrower than choosing a chip type: the chip image and the page map must
// survive it, while the edit image, the document and its marks start anew.
TEST_F(Form, ClearBufferClearsTheEditImageButNotTheChipImage) {
  auto& images = form.images();
  images.ChipImage[3] = 0x33;
  images.PageDirtyMap[1] = 1;
  ASSERT_TRUE(form.document().overwriteByte(3, 0x44));
  item("mClearBuffer")->trigger();
  EXPECT_EQ(images.EditImage[3], 0xFF);
  EXPECT_EQ(images.ChipImage[3], 0x33);
  EXPECT_EQ(images.PageDirtyMap[1], 1);
  EXPECT_EQ(form.document().byteAt(3), 0xFF);
  EXPECT_FALSE(form.document().isMarked(3));
  EXPECT_EQ(panel(2), checksum("7F8000"));
}

// mA0 is triggered twice and ends unticked, while mA1, triggered once in between, stays ticked:
// neither acts on the other. Calling mA1Click directly toggles the item just as the menu does.
TEST_F(Form, PinOptionsToggleIndependentlyAndTouchNothingElse) {
  const QString sum = panel(2);
  item("mA0")->trigger();
  EXPECT_TRUE(item("mA0")->isChecked());
  EXPECT_FALSE(item("mA1")->isChecked());
  item("mA1")->trigger();
  item("mA0")->trigger();
  EXPECT_FALSE(item("mA0")->isChecked());
  EXPECT_TRUE(item("mA1")->isChecked());
  form.mA1Click();
  EXPECT_FALSE(item("mA1")->isChecked());
  EXPECT_EQ(panel(2), sum);
}

// A document shorter than the chip fills the start of the image, and the rest stays 0xFF. The ten
// zero bytes add nothing, so the sum is 246 × 0xFF = 0xF50A.
TEST_F(Form, ShorterViewLeavesTheRestOfTheImageCleared) {
  form.N24021Click();
  form.document().load(QByteArray(10, '\x00'));
  EXPECT_EQ(form.images().EditImage[9], 0x00);
  EXPECT_EQ(form.images().EditImage[10], 0xFF);
  EXPECT_EQ(panel(2), checksum("00F50A"));  // 246 bytes of 0xFF
}

// The menu as the user reads it: captions, order and separators.
TEST_F(Form, MenuTreeReadsBackExactly) {
  // An empty caption stands for a separator inside a menu.
  struct Entry {
    const char* name;
    const char* caption;
  };
  const std::vector<std::pair<Entry, std::vector<Entry>>> tree{
      {{"N1", "Микросхема"},
       {{"mRead", "Чтение"},
        {"mWriteBuffer", "Запись"},
        {"mFastWrite", "Быстрая запись"},
        {"mCompareChip", "Сверить с микросхемой"},
        {"N8", ""},
        {"mIsClear", "Проверка на чистоту"},
        {"mClearAll", "Очистка"},
        {"N12", ""},
        {"mCompareCS", "Сравнение КС"}}},
      {{"N4", "Буфер"},
       {{"mLoadFromFile", "Загрузить из файла"},
        {"mSaveToFile", "Сохранить в файл"},
        {"N2", ""},
        {"mClearBuffer", "Очистить буфер"}}},
      {{"N14", "Тип микросхемы"},
       {
           {"N24021", "24С02"},
           {"N24041", "24С04"},
           {"N24081", "24С08"},
           {"N24161", "24С16"},
           {"N24321", "24С32"},
           {"N24641", "24С64"},
           {"N241281", "24С128"},
           {"N242561", "24С256"},
           {"N245121", "24С512"},
       }},
      {{"N18", "Адрес"}, {{"mA0", "A0"}, {"mA1", "A1"}}},
      {{"N17", ""}, {}},
      {{"N11", "Выход"}, {}},
  };
  const QList<QAction*> bar = form.menuBar()->actions();
  // An ASSERT, because the loop indexes `bar` by the positions of `tree`.
  ASSERT_EQ(bar.size(), static_cast<qsizetype>(tree.size()));
  for (std::size_t i = 0; i < tree.size(); ++i) {
    const auto& [top, children] = tree[i];
    QAction* action = bar[static_cast<qsizetype>(i)];
    EXPECT_EQ(action->objectName(), QString::fromLatin1(top.name));
    // N17 is not compared by its table caption: it must be a disabled item of 101 spaces that
    // opens no menu.
    if (std::string(top.name) == "N17") {
      EXPECT_EQ(action->text(), QString(101, u' '));
      EXPECT_FALSE(action->isEnabled());
      EXPECT_EQ(action->menu(), nullptr);
      continue;
    }
    EXPECT_EQ(action->text(), QString::fromUtf8(top.caption));
    // An item without a menu counts as one with no children, which is how N11 matches its empty
    // list.
    const QList<QAction*> items = action->menu() ? action->menu()->actions() : QList<QAction*>{};
    ASSERT_EQ(items.size(), static_cast<qsizetype>(children.size())) << top.name;
    for (std::size_t j = 0; j < children.size(); ++j) {
      QAction* child = items[static_cast<qsizetype>(j)];
      EXPECT_EQ(child->objectName(), QString::fromLatin1(children[j].name));
      // Separator and empty caption must go together both ways: a captioned item that is a
      // separator fails, and so does an uncaptioned one that is not.
      EXPECT_EQ(child->isSeparator(), *children[j].caption == '\0') << children[j].name;
      if (!child->isSeparator()) {
        EXPECT_EQ(child->text(), QString::fromUtf8(children[j].caption));
      }
      EXPECT_TRUE(child->shortcut().isEmpty());
    }
  }
}

// The window is shown first, so that the layout has given the widgets their final geometry. The
// client height is that of the central widget and the status bar together, with the menu bar on
// top of it.
TEST_F(Form, WindowHasTheDesignedSizeAndCaption) {
  form.show();
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Pelnovo"));
  EXPECT_EQ(form.centralWidget()->height() + form.statusBar()->height(), TForm1::clientHeight);
  EXPECT_EQ(form.width(), TForm1::clientWidth);
  EXPECT_EQ(form.minimumSize(), form.maximumSize()) << "fixed border";
  auto* frame = form.findChild<QWidget*>(QStringLiteral("Panel1"));
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->geometry(), QRect(4, 4, 658, 497));
  // The distance between the two tops, so the height of the menu bar does not enter into it.
  EXPECT_EQ(form.statusBar()->geometry().top() - form.centralWidget()->geometry().top(), 507);
}

// With the fonts at hand, every top-level item must fit on the bar: none hidden in an
// overflow menu.
TEST_F(Form, EveryTopLevelItemIsOnTheMenuBar) {
  form.show();
  QMenuBar* bar = form.menuBar();
  for (QAction* action : bar->actions()) {
    const QRect place = bar->actionGeometry(action);
    // An action that the bar does not lay out has an empty rectangle, so this catches a hidden one
    // and the next line one that runs past the edge.
    EXPECT_FALSE(place.isEmpty()) << action->objectName().toStdString();
    EXPECT_LE(place.right(), bar->width()) << action->objectName().toStdString();
  }
  // N11 is the last item on the bar. Asking the bar what lies at its centre checks that a click
  // there would reach it.
  EXPECT_EQ(bar->actionAt(bar->actionGeometry(item("N11")).center()), item("N11"));
}

TEST_F(Form, StatusPanelsAndMenuItemsExposeTheirTexts) {
  form.show();
  // Switched on by hand, as no screen reader is there to ask for it in a test run.
  QAccessible::setActive(true);
  QAccessibleInterface* checksumPanel =
      QAccessible::queryAccessibleInterface(form.statusPanels()->panel(2));
  ASSERT_NE(checksumPanel, nullptr);
  // The panel's accessible name must be the text it shows, prefix included, so that the checksum
  // can be read out.
  EXPECT_EQ(checksumPanel->text(QAccessible::Name), checksum("7F8000"));

  QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(form.menuBar());
  ASSERT_NE(bar, nullptr);
  QStringList names;
  for (int i = 0; i < bar->childCount(); ++i) names << bar->child(i)->text(QAccessible::Name);
  EXPECT_TRUE(names.contains(QString::fromUtf8("Выход"))) << names.join(u'|').toStdString();
}

}  // namespace
