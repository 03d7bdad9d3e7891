// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QProgressBar>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <string>
#include <vector>

#include "app/operation_texts.h"
#include "app/operation_words.h"
#include "app/tform1.h"
#include "chip/report_protocol.h"
#include "support/programmer_on_bus.h"
#include "support/qt_printers.h"
#include "support/scripted_dialogs.h"
#include "view/hex_document.h"
#include "view/hex_editor.h"

// The window's check of what a write left on the chip, and its comparison of the chip with
// the buffer, on a virtual programmer holding a 24С256.
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes pattern(std::size_t size) {
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 256);
  return bytes;
}

class ChipCheck : public testing::Test {
 public:
  ProgrammerOnBus device;
  ScriptedDialogs dialogs;
  std::unique_ptr<TForm1> form;
  const Bytes contents = pattern(32768);

  ChipCheck() {
    device.plug(chip::chipCatalogue[7], 0, contents);
    form = std::make_unique<TForm1>(device.bus(), dialogs);
    form->show();
  }

  void SetUp() override {
    QTRY_VERIFY(form->DeviceActive());
    item("mRead")->trigger();  // the save offered afterwards is cancelled
    ASSERT_EQ(viewBytes(), contents);
    device.clearLog();
  }

  QAction* item(const char* name) {
    auto* action = form->findChild<QAction*>(QString::fromLatin1(name));
    EXPECT_NE(action, nullptr) << name;
    return action;
  }
  QProgressBar* bar() { return form->findChild<QProgressBar*>(QStringLiteral("PB1")); }
  Bytes viewBytes() {
    const QByteArray& bytes = form->document().bytes();
    return {bytes.begin(), bytes.end()};
  }
  Bytes image(const chip::Image& image) {
    return {image.begin(), image.begin() + form->images().ChipCapacity};
  }
  std::vector<qsizetype> markedBytes() {
    std::vector<qsizetype> marked;
    for (qsizetype i = 0; i < form->document().size(); ++i)
      if (form->document().isMarked(i)) marked.push_back(i);
    return marked;
  }
  void editByte(qsizetype offset) {
    ASSERT_TRUE(form->document().overwriteByte(offset, form->document().byteAt(offset) ^ 0xFF));
  }
  std::vector<std::size_t> pagesWritten() {
    std::vector<std::size_t> pages;
    for (const auto& request : device.requests())
      if (request[1] == chip::writeLargeCode)
        pages.push_back((std::size_t{request[3]} << 8 | request[4]) / 32);
    return pages;
  }
};

// The programmer confirms every page of a chip whose write-protect pin is high; only reading
// them back shows that none took.
TEST_F(ChipCheck, AWriteToAWriteProtectedChipIsToldNamingThePinAndSentAgainByAFastWrite) {
  editByte(100);
  editByte(20000);
  const Bytes edited = viewBytes();
  device.writeProtect();
  dialogs.answers = {true};
  item("mWriteBuffer")->trigger();

  ASSERT_EQ(dialogs.messages.size(), 1);
  EXPECT_EQ(dialogs.messages.front(),
            reportWords(chip::WrittenPagesNotHeld{
                .pagesWritten = 1024, .pagesNotHeld = 2, .firstAddress = 100, .noPageTook = true}));
  EXPECT_TRUE(dialogs.messages.front().contains(QStringLiteral("(WP)")));
  EXPECT_EQ(image(form->images().ChipImage), contents) << "what the chip still holds";
  EXPECT_EQ(markedBytes(), (std::vector<qsizetype>{100, 20000})) << "the view is not refilled";
  EXPECT_TRUE(bar()->isHidden());

  device.programmer().clearFaults();
  device.clearLog();
  dialogs.messages.clear();
  dialogs.answers = {true};
  item("mFastWrite")->trigger();
  EXPECT_EQ(pagesWritten(), (std::vector<std::size_t>{3, 625}));
  EXPECT_TRUE(dialogs.messages.isEmpty());
  EXPECT_TRUE(std::ranges::equal(device.contents(), edited));
  EXPECT_EQ(image(form->images().ChipImage), edited);
  EXPECT_TRUE(markedBytes().empty()) << "refilled once the chip holds the image";
}

struct CompareCase {
  const char* name;
  std::vector<qsizetype> edits;        // bytes the user changes in the view first
  std::vector<std::size_t> chipBytes;  // bytes changed on the chip behind the program's back
  std::function<void(ProgrammerOnBus&)> fault;
  std::vector<qsizetype> differing;  // as the comparison tells and marks them
  std::string message;               // empty: the comparison's own
  std::vector<qsizetype> marked;     // afterwards
  friend void PrintTo(const CompareCase& c, std::ostream* out) { *out << c.name; }
};

class CompareWithChip : public ChipCheck, public testing::WithParamInterface<CompareCase> {};

// The chip read against the view, both images left as they were.
TEST_P(CompareWithChip, TellsAndMarksTheBytesThatDiffer) {
  const CompareCase& c = GetParam();
  for (const qsizetype offset : c.edits) editByte(offset);
  for (const std::size_t address : c.chipBytes)
    device.setChipByte(address, static_cast<std::uint8_t>(~contents[address]));
  const Bytes view = viewBytes();
  const Bytes chipImage = image(form->images().ChipImage);
  c.fault(device);
  bool barShown = false;
  QTimer::singleShot(0, form.get(),
                     [&] { barShown = bar()->isVisible() && bar()->maximum() == 1024; });
  item("mCompareChip")->trigger();

  const QString expected =
      !c.message.empty()
          ? QString::fromStdString(c.message)
          : reportWords(chip::ComparedWithChip{
                .differingBytes = c.differing.size(),
                .firstAddress = c.differing.empty() ? 0 : std::size_t(c.differing[0])});
  EXPECT_EQ(dialogs.messages, QStringList{expected});
  EXPECT_EQ(markedBytes(), c.marked);
  EXPECT_EQ(viewBytes(), view);
  EXPECT_EQ(image(form->images().EditImage), view);
  EXPECT_EQ(image(form->images().ChipImage), chipImage);
  EXPECT_TRUE(barShown);
  EXPECT_TRUE(bar()->isHidden());
  EXPECT_FALSE(form->operationRunning());
}

INSTANTIATE_TEST_SUITE_P(
    Chips, CompareWithChip,
    testing::Values(CompareCase{"ChipHoldsTheBuffer", {}, {}, [](ProgrammerOnBus&) {}, {}, {}, {}},
                    CompareCase{"ViewAndChipDiffer",
                                {100},
                                {101, 20000},
                                [](ProgrammerOnBus&) {},
                                {100, 101, 20000},
                                {},
                                {100, 101, 20000}},
                    // One read answer that passes every test with a wrong data byte: the block is
                    // read again, and two reads agree that it holds the buffer.
                    CompareCase{"OneWrongReadAnswer",
                                {},
                                {},
                                [](ProgrammerOnBus& d) {
                                  d.programmer().addFault({sim::FaultKind::DifferingCopies,
                                                           d.programmer().exchangeCount() + 3, 5,
                                                           0});
                                },
                                {},
                                {},
                                {}},
                    CompareCase{"NoAnswerMidway",
                                {100},
                                {},
                                [](ProgrammerOnBus& d) { d.noAnswerAt(5); },
                                {},
                                std::string(ui::noAnswerText),
                                {100}}),
    [](const auto& info) { return std::string(info.param.name); });

// F8 walks the differences the comparison marked, from the first one on, where no edit of the
// view had marked a byte.
TEST_F(ChipCheck, F8WalksTheDifferencesFromTheFirstDifferingByte) {
  device.setChipByte(300, 0x00);
  device.setChipByte(20000, 0x00);
  auto* editor = form->findChild<view::HexEditor*>(QStringLiteral("MPHexEditor1"));
  ASSERT_NE(editor, nullptr);
  item("mCompareChip")->trigger();
  editor->setFocus();
  QTest::keyClick(editor, Qt::Key_F8);
  EXPECT_EQ(editor->selection().start, 300);
  EXPECT_EQ(editor->selection().end, 301);
  QTest::keyClick(editor, Qt::Key_F8);
  EXPECT_EQ(editor->selection().start, 20000);
  QTest::keyClick(editor, Qt::Key_F8, Qt::ShiftModifier);
  EXPECT_EQ(editor->selection().start, 300);
}

// Greyed with the other chip commands: without a programmer and while one runs.
TEST_F(ChipCheck, TheCompareItemSitsInTheChipMenuAndIsGreyedWithIt) {
  QAction* chipMenu = item("N1");
  EXPECT_TRUE(chipMenu->menu()->actions().contains(item("mCompareChip")));
  bool greyedDuring = false;
  QTimer::singleShot(0, form.get(), [&] { greyedDuring = !chipMenu->isEnabled(); });
  item("mCompareChip")->trigger();
  EXPECT_TRUE(greyedDuring);
  EXPECT_TRUE(chipMenu->isEnabled());
  device.unplug();
  QTRY_VERIFY(!chipMenu->isEnabled());
}

}  // namespace
