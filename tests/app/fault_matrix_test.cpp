// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QProgressBar>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/tform1.h"
#include "fault_matrix_cells.h"
#include "support/programmer_on_bus.h"
#include "support/qt_printers.h"
#include "support/scripted_dialogs.h"
#include "view/hex_document.h"

// Every chip command meets every fault the virtual programmer offers at every exchange it
// makes, through the window as the user drives it. The outcome comes from matrix::expect,
// which knows the programmer's answers and the program's rules, not the program's code.
namespace {

using matrix::Bytes;

Bytes firstBytes(const chip::Image& image, std::size_t count) {
  return {image.begin(), image.begin() + static_cast<std::ptrdiff_t>(count)};
}

QStringList messagesOf(const std::string& message) {
  if (message.empty()) return {};
  return {QString::fromStdString(message)};
}

class FaultMatrix : public testing::TestWithParam<matrix::Cell> {
 public:
  ProgrammerOnBus device;
  ScriptedDialogs dialogs;
  std::unique_ptr<TForm1> form;

  void trigger(std::string_view name) {
    auto* action = form->findChild<QAction*>(
        QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    ASSERT_NE(action, nullptr) << name;
    action->trigger();
  }

  // The window holding the programmer, the cell's chip type picked from the menu and the
  // view loaded with `edit`, as after a file load.
  void prepare(const matrix::Cell& cell, const matrix::Contents& contents) {
    device.plug(cell.type(), 0, contents.chip);
    form = std::make_unique<TForm1>(device.bus(), dialogs);
    form->show();
    for (int round = 0; round < 1000 && !form->DeviceActive(); ++round)
      QCoreApplication::processEvents();  // the device notice
    ASSERT_TRUE(form->DeviceActive());
    trigger(cell.type().menuItem);
    form->document().load(QByteArray(reinterpret_cast<const char*>(contents.edit.data()),
                                     static_cast<qsizetype>(contents.edit.size())));
    form->MPHexToArray();
    dialogs.answers = {true};
  }

  void arm(const matrix::Cell& cell) {
    sim::Fault fault{cell.fault, device.programmer().exchangeCount() + cell.exchange};
    fault.recordByte = matrix::flippedRecordByte;
    fault.status = matrix::badStatus;
    fault.answerBytes = matrix::shortAnswerBytes;
    device.programmer().addFault(fault);
    device.clearLog();
  }
};

TEST_P(FaultMatrix, EndsAsTheRulesSay) {
  const matrix::Cell& cell = GetParam();
  const matrix::Contents contents = matrix::contentsFor(cell.type());
  prepare(cell, contents);
  arm(cell);
  // Listing the programmer opens it once to see that it can be; only the command's own count.
  const auto before = device.bus().connections();

  trigger(matrix::commandItem(cell.command));

  const matrix::Outcome expected = matrix::expect(cell, contents);
  const auto size = contents.chip.size();
  EXPECT_EQ(dialogs.messages, messagesOf(expected.message));
  EXPECT_TRUE(dialogs.errors.isEmpty());
  EXPECT_EQ(device.requests().size(), expected.requests);
  EXPECT_EQ(firstBytes(form->images().EditImage, size), expected.editImage);
  EXPECT_EQ(firstBytes(form->images().ChipImage, size), expected.chipImage);
  const QByteArray& view = form->document().bytes();
  EXPECT_EQ(Bytes(view.begin(), view.end()), expected.editImage) << "the view";
  EXPECT_EQ(Bytes(device.contents().begin(), device.contents().end()), expected.chip);
  EXPECT_EQ(dialogs.saveSetups.size(), expected.saveOffered ? 1u : 0u);
  EXPECT_EQ(device.bus().connections().opened - before.opened, 1u);
  EXPECT_EQ(device.bus().connections().closed - before.closed, 1u);
  EXPECT_TRUE(form->findChild<QProgressBar*>(QStringLiteral("PB1"))->isHidden());
  EXPECT_FALSE(form->operationRunning());
}

INSTANTIATE_TEST_SUITE_P(Cells, FaultMatrix, testing::ValuesIn(matrix::cells()),
                         [](const auto& info) { return matrix::name(info.param); });

}  // namespace
