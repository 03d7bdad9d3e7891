// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QAction>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/operation_texts.h"
#include "app/panel_status_bar.h"
#include "app/tform1.h"
#include "app/ui_texts.h"
#include "chip/report_protocol.h"
#include "support/programmer_on_bus.h"
#include "support/qt_printers.h"
#include "support/scripted_dialogs.h"
#include "view/hex_document.h"

namespace {

// Dialogs that let the test act while a question or a message is open, as a modal box lets
// the window's events run.
class InteractiveDialogs : public ScriptedDialogs {
 public:
  // Either hook may stay unset; an empty function is skipped, and the dialog then behaves as a
  // plain scripted one.
  std::function<void()> whileAsking;
  std::function<void()> whileShowing;

  // The hook runs before the scripted answer is taken, so whatever it does has happened by the
  // time the window learns the reply.
  bool askYesNo(const QString& question) override {
    if (whileAsking) whileAsking();
    return ScriptedDialogs::askYesNo(question);
  }
  void showMessage(const QString& text) override {
    if (whileShowing) whileShowing();
    ScriptedDialogs::showMessage(text);
  }
};

// The i / 256 term sets blocks apart: i * 7 alone repeats after 256 bytes once cut to eight bits.
// Byte 0 is 0 and byte 256 is 1793 mod 256 = 1, so data stored at an address wrong by whole blocks
// is noticed.
std::vector<std::uint8_t> pattern(std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 256);
  return bytes;
}

// The window on a virtual bus with a programmer holding a 24С256.
class ChipCommands : public testing::Test {
 public:
  // Members are destroyed in reverse order, so the window goes before the dialogs and the bus it
  // was built on. Keep the form declared after both.
  ProgrammerOnBus device;
  InteractiveDialogs dialogs;
  std::unique_ptr<TForm1> form;
  const std::vector<std::uint8_t> contents = pattern(32768);

  ChipCommands() {
    // The programmer is on the bus before the window exists, so the window has to find a device
    // that is already there.
    device.plug(chip::chipCatalogue[7], 0, contents);
    form = std::make_unique<TForm1>(device.bus(), dialogs);
    form->show();
  }

  // The window learns of the programmer through events, so this runs the event loop until it has.
  // The tests can then trigger commands at once.
  void SetUp() override { QTRY_VERIFY(form->DeviceActive()); }

  QAction* item(const char* name) {
    auto* action = form->findChild<QAction*>(QString::fromLatin1(name));
    EXPECT_NE(action, nullptr) << name;
    return action;
  }
  QProgressBar* bar() { return form->findChild<QProgressBar*>(QStringLiteral("PB1")); }

  // Runs `act` from inside the next event pumping, which a running operation does.
  void duringNextEvents(std::function<void()> act) {
    // Queue the action before triggering the command: trigger() returns only when the operation
    // has ended, so a later call would miss it. The form as context drops the action if the window
    // is destroyed first.
    QTimer::singleShot(0, form.get(), std::move(act));
  }

  // Returns a copy, so a test can keep it and compare it with the view after further commands.
  std::vector<std::uint8_t> viewBytes() {
    const QByteArray& bytes = form->document().bytes();
    return {bytes.begin(), bytes.end()};
  }
  // The image array is larger than a small chip, so only the first ChipCapacity bytes are
  // compared.
  std::vector<std::uint8_t> editImage() {
    const auto& image = form->images().EditImage;
    return {image.begin(), image.begin() + form->images().ChipCapacity};
  }
  std::vector<std::uint8_t> chipImage() {
    const auto& image = form->images().ChipImage;
    return {image.begin(), image.begin() + form->images().ChipCapacity};
  }
  QString panel(int i) { return form->statusPanels()->panelText(i); }
  // The page writes among the requests; the read-back that follows them is left out.
  std::vector<chip::ProgrammerReport> writeRequests() {
    // Byte 1 of a request holds its code. Counting page writes by that code keeps the totals
    // independent of the read requests in the same log.
    std::vector<chip::ProgrammerReport> writes;
    for (const auto& request : device.requests())
      if (request[1] == chip::writeLargeCode) writes.push_back(request);
    return writes;
  }
  std::vector<qsizetype> markedBytes() {
    std::vector<qsizetype> marked;
    for (qsizetype i = 0; i < form->document().size(); ++i)
      if (form->document().isMarked(i)) marked.push_back(i);
    return marked;
  }
  // A user's edit of one byte of the view.
  void editByte(qsizetype offset) {
    // Flipping all eight bits gives a value that differs from the old one whatever it was, so the
    // edit is a real change and leaves a mark.
    ASSERT_TRUE(form->document().overwriteByte(offset, form->document().byteAt(offset) ^ 0xFF));
  }
};

// Wrapping the name in a struct with its own PrintTo makes a failing case print the command's
// name.
struct FiredCommand {
  const char* name;
  friend void PrintTo(const FiredCommand& c, std::ostream* out) { *out << c.name; }
};

class CommandDuringARead : public ChipCommands, public testing::WithParamInterface<FiredCommand> {};

TEST_P(CommandDuringARead, DoesNotRun) {
  // Shows that the callback really ran; without it the test would pass even if the read never
  // pumped events.
  bool fired = false;
  duringNextEvents([&] {
    EXPECT_TRUE(form->operationRunning());
    // This trigger is nested inside the one for mRead, which is still on the stack, so the refusal
    // has to come from the window's own state.
    item(GetParam().name)->trigger();
    fired = true;
  });
  item("mRead")->trigger();

  EXPECT_TRUE(fired);
  // 32768 bytes at 32 per request make 1024 requests; a second command reaching the device would
  // raise the count.
  EXPECT_EQ(device.requests().size(), 1024u) << "one read, nothing else on the wire";
  // The checks from here on cover what the different commands could have left behind: another
  // capacity, changed images, a ticked address item, or a dialog.
  EXPECT_EQ(form->images().ChipCapacity, 32768);
  EXPECT_EQ(editImage(), contents);
  EXPECT_EQ(viewBytes(), contents);
  EXPECT_FALSE(item("mA0")->isChecked());
  EXPECT_TRUE(dialogs.questions.isEmpty());
  EXPECT_TRUE(dialogs.messages.isEmpty());
  EXPECT_TRUE(dialogs.openSetups.empty());
  EXPECT_FALSE(form->operationRunning());
}

// The command names double as test name suffixes, so they may hold only characters that gtest
// accepts there.
INSTANTIATE_TEST_SUITE_P(AnyCommand, CommandDuringARead,
                         testing::Values(FiredCommand{"mRead"}, FiredCommand{"mWriteBuffer"},
                                         FiredCommand{"mFastWrite"}, FiredCommand{"mCompareChip"},
                                         FiredCommand{"mClearAll"}, FiredCommand{"mIsClear"},
                                         FiredCommand{"mCompareCS"}, FiredCommand{"mClearBuffer"},
                                         FiredCommand{"mLoadFromFile"}, FiredCommand{"N24021"},
                                         FiredCommand{"mA0"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChipCommands, TheViewTakesNoEditDuringAnOperationAndTakesThemAfter) {
  // Starts as true so that the later check fails if the callback never ran.
  bool edited = true;
  duringNextEvents([&] { edited = form->document().overwriteByte(0, 0x00); });
  item("mRead")->trigger();
  EXPECT_FALSE(edited);
  EXPECT_EQ(editImage(), contents);
  EXPECT_TRUE(form->document().overwriteByte(0, static_cast<std::uint8_t>(contents[0] ^ 0xFF)));
}

TEST_F(ChipCommands, ADeviceNoticeDuringAnOperationLeavesTheChipMenuDisabledUntilItEnds) {
  QAction* chipMenu = item("N1");
  int notices = 0;
  duringNextEvents([&] {
    (void)device.bus().plugDecoy(sim::keyboardIdentity);  // its notice arrives during the read
    // The second timer puts the check in a later round of events than the plugging, so the notice
    // can be handled before the menu is looked at.
    QTimer::singleShot(0, form.get(), [&] {
      ++notices;
      EXPECT_FALSE(chipMenu->isEnabled());
    });
  });
  item("mRead")->trigger();
  // The count is read right after trigger() returns, so it also proves that the check ran before
  // the read was over.
  EXPECT_EQ(notices, 1);
  EXPECT_TRUE(chipMenu->isEnabled());
}

TEST_F(ChipCommands, ClosingTheWindowDuringAReadStopsItThenCloses) {
  duringNextEvents([&] { form->close(); });
  item("mRead")->trigger();
  // A full read takes 1024 requests. At most two means the read stopped almost at once after the
  // close, not at its natural end.
  EXPECT_LE(device.requests().size(), 2u);
  EXPECT_TRUE(dialogs.messages.isEmpty());
  EXPECT_TRUE(form->isVisible()) << "the window waits until the read has let go of the device";
  // The actual closing happens in the event loop after the command has returned, so it has to be
  // waited for.
  QTRY_VERIFY(!form->isVisible());
  // Nothing of the guard is left behind.
  EXPECT_FALSE(form->operationRunning());
  EXPECT_TRUE(bar()->isHidden());
}

TEST_F(ChipCommands, AFailedReadRefreshesTheViewAndOffersNoSave) {
  // Exchanges count from 0, so five good answers come before the bad one.
  device.wrongMarkersAt(5);
  item("mRead")->trigger();
  EXPECT_EQ(dialogs.messages, QStringList{QString::fromUtf8(ui::badReadAnswerText)});
  // The five good blocks fill bytes 0 to 159; the remaining bytes are expected as 0xFF, not as
  // leftovers from an earlier image.
  std::vector<std::uint8_t> expected(32768, 0xFF);
  std::copy_n(contents.begin(), 5 * 32, expected.begin());
  EXPECT_EQ(viewBytes(), expected);
  EXPECT_TRUE(dialogs.saveSetups.empty());
  EXPECT_TRUE(bar()->isHidden());
}

TEST_F(ChipCommands, UnpluggedWhileTheQuestionIsOpenSendsNothingAndShowsNothing) {
  // The user's answer is yes, so the empty request log can only be due to the unplugging and not
  // to a refusal.
  dialogs.answers = {true};
  dialogs.whileAsking = [&] {
    device.unplug();
    QTRY_VERIFY(!form->DeviceActive());  // the removal notice runs inside the modal question
  };
  item("mWriteBuffer")->trigger();
  EXPECT_TRUE(device.requests().empty());
  EXPECT_TRUE(dialogs.messages.isEmpty());
  EXPECT_TRUE(bar()->isHidden());
  EXPECT_FALSE(item("N1")->isEnabled());
}

TEST_F(ChipCommands, BlankCheckShowsTheBarFullWhileItsSingleExchangeRuns) {
  bool fullWhileShowing = false;
  // The bar is sampled while the result message is open, because after the command it is hidden
  // and back at 0, as the last two checks require.
  dialogs.whileShowing = [&] {
    fullWhileShowing = bar()->isVisible() && bar()->value() == bar()->maximum();
  };
  item("mIsClear")->trigger();
  EXPECT_TRUE(fullWhileShowing);
  EXPECT_EQ(dialogs.messages.size(), 1);
  EXPECT_TRUE(bar()->isHidden());
  EXPECT_EQ(bar()->value(), 0);
}

TEST_F(ChipCommands, ASuccessfulReadOffersTheSaveDialogAndCancellingLeavesBothImagesAsRead) {
  // The edit gives the read something to replace: a changed byte and a mark, both of which must be
  // gone afterwards.
  editByte(3);
  item("mRead")->trigger();  // no file chosen: the save dialog is cancelled
  EXPECT_EQ(dialogs.saveSetups.size(), 1u);
  EXPECT_TRUE(dialogs.errors.isEmpty());
  EXPECT_EQ(editImage(), contents);
  EXPECT_EQ(chipImage(), contents);
  EXPECT_EQ(viewBytes(), contents);
  EXPECT_TRUE(markedBytes().empty());
}

TEST_F(ChipCommands, OperationsGreyTheMenusTheyRefuseAndLeaveExitUsable) {
  const std::vector<const char*> refused{"N1", "N4", "N14", "N18"};
  // Filled by the callback and compared with one false per menu, so a callback that never ran
  // leaves it empty and fails the test.
  std::vector<bool> enabledDuring;
  duringNextEvents([&] {
    for (const char* name : refused) enabledDuring.push_back(item(name)->isEnabled());
    EXPECT_TRUE(item("N11")->isEnabled());
  });
  item("mRead")->trigger();
  EXPECT_EQ(enabledDuring, std::vector<bool>(refused.size(), false));
  for (const char* name : refused) EXPECT_TRUE(item(name)->isEnabled()) << name;
}

// An empty failingPage stands for a write that completes; otherwise it is the exchange, counted
// from 0, that gets no answer.
struct WriteOutcomeCase {
  const char* name;
  std::optional<std::size_t> failingPage;
  friend void PrintTo(const WriteOutcomeCase& c, std::ostream* out) { *out << c.name; }
};

class WriteOutcome : public ChipCommands, public testing::WithParamInterface<WriteOutcomeCase> {};

// A completed write reloads the view, so the marks go; a failed one leaves the view alone.
TEST_P(WriteOutcome, MarksGoOnlyWithACompletedWrite) {
  // With 32-byte pages, offset 100 lies in page 3 and offset 20000 in page 625. A failure at page
  // 5 therefore comes after the first edit was sent and before the second, yet both marks must
  // stay.
  editByte(100);
  editByte(20000);
  const std::vector<std::uint8_t> edited = viewBytes();
  if (GetParam().failingPage) device.noAnswerAt(*GetParam().failingPage);
  dialogs.answers = {true};
  item("mWriteBuffer")->trigger();

  EXPECT_EQ(dialogs.messages.size(), GetParam().failingPage ? 1 : 0);
  // Holds in both cases: a completed write reloads the view with the very bytes it wrote, and a
  // failed one does not touch it.
  EXPECT_EQ(viewBytes(), edited);
  const std::vector<qsizetype> stillMarked{100, 20000};
  EXPECT_EQ(markedBytes(), GetParam().failingPage ? stillMarked : std::vector<qsizetype>{});
  EXPECT_TRUE(bar()->isHidden());
}

INSTANTIATE_TEST_SUITE_P(Writes, WriteOutcome,
                         testing::Values(WriteOutcomeCase{"Completed", std::nullopt},
                                         WriteOutcomeCase{"FailingAtPage5", 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChipCommands, UnpluggedDuringAReadShowsTheMessageThenDisconnectedOnceTheReadEnds) {
  device.unplugAt(10);
  item("mRead")->trigger();
  EXPECT_EQ(dialogs.messages, QStringList{QString::fromUtf8(ui::noAnswerText)});
  EXPECT_TRUE(dialogs.saveSetups.empty());
  // The panel changes only when the removal notice is handled, which may be after the command has
  // returned, so the check runs events until then.
  QTRY_COMPARE(panel(3), QString::fromUtf8(ui::disconnectedText));
  EXPECT_FALSE(form->DeviceActive());
  EXPECT_FALSE(item("N1")->isEnabled());
  EXPECT_TRUE(item("N4")->isEnabled()) << "only the chip menu follows the programmer";
  EXPECT_FALSE(form->operationRunning());
}

TEST_F(ChipCommands, ChecksumComparisonChangesNeitherImageNorTheChecksumPanel) {
  item("mRead")->trigger();
  editByte(7);
  // The snapshots are taken after the edit, so the comparison must preserve the edited byte and
  // its mark, not merely the state after the read.
  const std::vector<std::uint8_t> edit = editImage();
  const std::vector<std::uint8_t> chip = chipImage();
  const std::vector<std::uint8_t> view = viewBytes();
  const QString checksum = panel(2);

  item("mCompareCS")->trigger();
  EXPECT_EQ(dialogs.messages.size(), 1);
  EXPECT_EQ(editImage(), edit);
  EXPECT_EQ(chipImage(), chip);
  EXPECT_EQ(viewBytes(), view);
  EXPECT_EQ(markedBytes(), std::vector<qsizetype>{7});
  EXPECT_EQ(panel(2), checksum);
}

// "A0" addresses another chip: the image of the first says nothing about it.
TEST_F(ChipCommands, FastWriteAfterAnA0ToggleSendsEveryPageUntilAReadMakesTheChipKnown) {
  constexpr std::size_t pages = 32768 / 32;
  // The second chip answers at address 1 and starts as zeros. The reference follows the attached
  // chip, so its contents can be read after the writes.
  const sim::EepromChip& other = device.programmer().attach(
      sim::EepromChip(chip::chipCatalogue[7], 0b001, std::vector<std::uint8_t>(32768, 0x00)));
  item("mRead")->trigger();
  ASSERT_EQ(editImage(), contents);

  item("mA0")->trigger();
  editByte(100);
  // Drops the requests of the read, so that only those of the fast write are counted.
  device.clearLog();
  dialogs.answers = {true};
  item("mFastWrite")->trigger();
  // Only one byte was edited, but nothing is known of this chip yet, so all 1024 pages have to go
  // out.
  EXPECT_EQ(writeRequests().size(), pages);
  EXPECT_TRUE(dialogs.messages.isEmpty());
  EXPECT_TRUE(std::ranges::equal(other.contents(), editImage()));

  device.clearLog();
  dialogs.answers = {true};
  item("mFastWrite")->trigger();
  // Edit image and chip image now agree, so no page differs and not even a read-back is sent.
  EXPECT_TRUE(device.requests().empty()) << "known again after the completed write";

  item("mA0")->trigger();
  item("mRead")->trigger();
  // 5000 is 0x1388. Its 32-byte page is number 156, starting at 4992 or 0x1380, and bytes 3 and 4
  // of the request carry that address, high byte first.
  editByte(5000);
  device.clearLog();
  dialogs.answers = {true};
  item("mFastWrite")->trigger();
  ASSERT_EQ(writeRequests().size(), 1u) << "known again after the read";
  EXPECT_EQ(writeRequests().front()[3], 0x13);  // the page at 0x1380
  EXPECT_EQ(writeRequests().front()[4], 0x80);
}

}  // namespace
