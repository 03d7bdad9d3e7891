#include <gtest/gtest.h>

#include <QAction>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <string>
#include <vector>

#include "app/tform1.h"
#include "chip/operation_texts.h"
#include "support/programmer_on_bus.h"
#include "support/qt_printers.h"
#include "support/scripted_dialogs.h"
#include "view/hex_document.h"

namespace {

// Dialogs that let the test act while a question or a message is open, as a modal box lets
// the window's events run.
class InteractiveDialogs : public ScriptedDialogs {
 public:
  std::function<void()> whileAsking;
  std::function<void()> whileShowing;

  bool askYesNo(const QString& question) override {
    if (whileAsking) whileAsking();
    return ScriptedDialogs::askYesNo(question);
  }
  void showMessage(const QString& text) override {
    if (whileShowing) whileShowing();
    ScriptedDialogs::showMessage(text);
  }
};

std::vector<std::uint8_t> pattern(std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 256);
  return bytes;
}

// The window on a virtual bus with a programmer holding a 24С256.
class ChipCommands : public testing::Test {
 public:
  ProgrammerOnBus device;
  InteractiveDialogs dialogs;
  std::unique_ptr<TForm1> form;
  const std::vector<std::uint8_t> contents = pattern(32768);

  ChipCommands() {
    device.plug(chip::chipCatalogue[7], 0, contents);
    form = std::make_unique<TForm1>(device.bus(), dialogs);
    form->show();
  }

  void SetUp() override { QTRY_VERIFY(form->DeviceActive()); }

  QAction* item(const char* name) {
    auto* action = form->findChild<QAction*>(QString::fromLatin1(name));
    EXPECT_NE(action, nullptr) << name;
    return action;
  }
  QProgressBar* bar() { return form->findChild<QProgressBar*>(QStringLiteral("PB1")); }

  // Runs `act` from inside the next event pumping, which a running operation does.
  void duringNextEvents(std::function<void()> act) {
    QTimer::singleShot(0, form.get(), std::move(act));
  }

  std::vector<std::uint8_t> viewBytes() {
    const QByteArray& bytes = form->document().bytes();
    return {bytes.begin(), bytes.end()};
  }
  std::vector<std::uint8_t> editImage() {
    const auto& image = form->images().EditImage;
    return {image.begin(), image.begin() + form->images().ChipCapacity};
  }
};

struct FiredCommand {
  const char* name;
  friend void PrintTo(const FiredCommand& c, std::ostream* out) { *out << c.name; }
};

class CommandDuringARead : public ChipCommands, public testing::WithParamInterface<FiredCommand> {};

TEST_P(CommandDuringARead, DoesNotRun) {
  bool fired = false;
  duringNextEvents([&] {
    EXPECT_TRUE(form->operationRunning());
    item(GetParam().name)->trigger();
    fired = true;
  });
  item("mRead")->trigger();

  EXPECT_TRUE(fired);
  EXPECT_EQ(device.requests().size(), 1024u) << "one read, nothing else on the wire";
  EXPECT_EQ(form->images().ChipCapacity, 32768);
  EXPECT_EQ(editImage(), contents);
  EXPECT_EQ(viewBytes(), contents);
  EXPECT_FALSE(item("mA0")->isChecked());
  EXPECT_TRUE(dialogs.questions.isEmpty());
  EXPECT_TRUE(dialogs.messages.isEmpty());
  EXPECT_TRUE(dialogs.openSetups.empty());
  EXPECT_FALSE(form->operationRunning());
}

INSTANTIATE_TEST_SUITE_P(AnyCommand, CommandDuringARead,
                         testing::Values(FiredCommand{"mRead"}, FiredCommand{"mWriteBuffer"},
                                         FiredCommand{"mFastWrite"}, FiredCommand{"mClearAll"},
                                         FiredCommand{"mIsClear"}, FiredCommand{"mCompareCS"},
                                         FiredCommand{"mClearBuffer"},
                                         FiredCommand{"mLoadFromFile"}, FiredCommand{"N24021"},
                                         FiredCommand{"mA0"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChipCommands, TheViewTakesNoEditDuringAnOperationAndTakesThemAfter) {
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
    QTimer::singleShot(0, form.get(), [&] {
      ++notices;
      EXPECT_FALSE(chipMenu->isEnabled());
    });
  });
  item("mRead")->trigger();
  EXPECT_EQ(notices, 1);
  EXPECT_TRUE(chipMenu->isEnabled());
}

TEST_F(ChipCommands, ClosingTheWindowDuringAReadStopsItThenCloses) {
  duringNextEvents([&] { form->close(); });
  item("mRead")->trigger();
  EXPECT_LE(device.requests().size(), 2u);
  EXPECT_TRUE(dialogs.messages.isEmpty());
  EXPECT_TRUE(form->isVisible()) << "the window waits until the read has let go of the device";
  QTRY_VERIFY(!form->isVisible());
  // Nothing of the guard is left behind.
  EXPECT_FALSE(form->operationRunning());
  EXPECT_TRUE(bar()->isHidden());
}

TEST_F(ChipCommands, AFailedReadRefreshesTheViewAndOffersNoSave) {
  device.wrongMarkersAt(5);
  item("mRead")->trigger();
  EXPECT_EQ(dialogs.messages, QStringList{QString::fromUtf8(chip::badReadAnswerText)});
  std::vector<std::uint8_t> expected(32768, 0xFF);
  std::copy_n(contents.begin(), 5 * 32, expected.begin());
  EXPECT_EQ(viewBytes(), expected);
  EXPECT_TRUE(dialogs.saveSetups.empty());
  EXPECT_TRUE(bar()->isHidden());
}

TEST_F(ChipCommands, UnpluggedWhileTheQuestionIsOpenSendsNothingAndShowsNothing) {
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
  dialogs.whileShowing = [&] {
    fullWhileShowing = bar()->isVisible() && bar()->value() == bar()->maximum();
  };
  item("mIsClear")->trigger();
  EXPECT_TRUE(fullWhileShowing);
  EXPECT_EQ(dialogs.messages.size(), 1);
  EXPECT_TRUE(bar()->isHidden());
  EXPECT_EQ(bar()->value(), 0);
}

}  // namespace
