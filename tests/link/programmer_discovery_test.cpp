// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <map>
#include <string>
#include <vector>

#include "app/panel_status_bar.h"
#include "app/tform1.h"
#include "app/ui_texts.h"
#include "link/hid_device_controller.h"
#include "sim/virtual_hid_bus.h"
#include "support/qt_printers.h"
#include "support/scripted_dialogs.h"

// Which device the window holds as the programmer, as HID devices come and go on the virtual
// bus.
namespace {

// The devices a case plugs in, by name. Only the two programmers carry the programmer's
// identity; the others differ from it in one respect each, or in every respect.
const std::map<std::string, sim::DeviceIdentity>& identities() {
  static const std::map<std::string, sim::DeviceIdentity> byName{
      {"programmer1", sim::programmerIdentity}, {"programmer2", sim::programmerIdentity},
      {"keyboard", sim::keyboardIdentity},      {"otherUsagePage", sim::otherUsagePageIdentity},
      {"otherUsage", sim::otherUsageIdentity},
  };
  return byName;
}

struct Step {
  bool plug;           // plug in, or unplug
  const char* device;  // by name
  const char* held;    // the device held afterwards, nullptr for none
  bool sameObject;     // the held object is the one held before the step
};

struct DiscoveryCase {
  const char* name;
  std::vector<const char*> atStart;
  const char* heldAtStart;
  std::vector<Step> steps;
  friend void PrintTo(const DiscoveryCase& c, std::ostream* out) { *out << c.name; }
};

class ProgrammerDiscovery : public testing::TestWithParam<DiscoveryCase> {
 protected:
  sim::VirtualHidBus bus;
  ScriptedDialogs dialogs;
  std::map<std::string, std::string> pathOf;  // where each named device is plugged now

  void plug(const std::string& name) {
    pathOf[name] = name.starts_with("programmer")
                       ? bus.plugProgrammer(std::make_shared<sim::VirtualProgrammer>())
                       : bus.plugDecoy(identities().at(name));
  }
  void unplug(const std::string& name) { ASSERT_TRUE(bus.unplug(pathOf.at(name))); }

  // The window's state as the user sees it and as the chip operations test it.
  void expectHeld(TForm1& form, const char* held) {
    const bool connected = held != nullptr;
    EXPECT_EQ(form.statusPanels()->panelText(3),
              QString::fromUtf8(connected ? ui::connectedText : ui::disconnectedText));
    auto* chipMenu = form.findChild<QAction*>(QStringLiteral("N1"));
    ASSERT_NE(chipMenu, nullptr);
    EXPECT_EQ(chipMenu->isEnabled(), connected);
    EXPECT_EQ(form.DeviceActive(), connected);
    ASSERT_EQ(form.programmerDevice() != nullptr, connected);
    if (connected) {
      EXPECT_EQ(form.programmerDevice()->path(), pathOf.at(held));
    }
  }
};

TEST_P(ProgrammerDiscovery, HoldsTheFirstProgrammerListedAndFollowsItsComingAndGoing) {
  for (const char* name : GetParam().atStart) plug(name);
  TForm1 form(bus, dialogs);
  auto* controller = form.findChild<hidlink::HidDeviceController*>(QStringLiteral("HidCtl"));
  ASSERT_NE(controller, nullptr);
  QSignalSpy notices(controller, &hidlink::HidDeviceController::deviceChange);
  EXPECT_EQ(form.statusPanels()->panelText(3), QString()) << "empty until the first notice";

  ASSERT_TRUE(notices.wait());
  expectHeld(form, GetParam().heldAtStart);

  for (const Step& step : GetParam().steps) {
    SCOPED_TRACE(std::string(step.plug ? "plug " : "unplug ") + step.device);
    const hidlink::HidDevice* heldBefore = form.programmerDevice();
    const QPointer<const hidlink::HidDevice> stillThere = heldBefore;
    step.plug ? plug(step.device) : unplug(step.device);
    ASSERT_TRUE(notices.wait());
    expectHeld(form, step.held);
    // A programmer let go of is destroyed, not left behind in the list; a new object can take
    // its address, so only a living object counts as the same.
    const bool sameObject = !stillThere.isNull() && form.programmerDevice() == heldBefore;
    if (heldBefore != nullptr) {
      EXPECT_EQ(sameObject, step.sameObject);
      EXPECT_EQ(stillThere.isNull(), !step.sameObject);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgrammerDiscovery,
    testing::Values(
        DiscoveryCase{"StartWithout", {}, nullptr, {}},
        DiscoveryCase{"StartWith", {"programmer1"}, "programmer1", {}},
        DiscoveryCase{
            "ArrivesLater", {"keyboard"}, nullptr, {{true, "programmer1", "programmer1", false}}},
        DiscoveryCase{
            "TwoProgrammersTheOtherTakesOver",
            {"programmer1", "programmer2"},
            "programmer1",
            {{false, "programmer1", "programmer2", false}, {false, "programmer2", nullptr, false}}},
        DiscoveryCase{"SecondProgrammerIgnoredWhileTheFirstIsHeld",
                      {"programmer1"},
                      "programmer1",
                      {{true, "programmer2", "programmer1", true},
                       {false, "programmer1", "programmer2", false}}},
        DiscoveryCase{
            "UnplugAndReplugGivesANewObject",
            {"programmer1"},
            "programmer1",
            {{false, "programmer1", nullptr, false}, {true, "programmer1", "programmer1", false}}},
        DiscoveryCase{"DecoysNeverTaken",
                      {"otherUsagePage", "otherUsage", "keyboard"},
                      nullptr,
                      {{false, "keyboard", nullptr, false},
                       {true, "keyboard", nullptr, false},
                       {true, "programmer2", "programmer2", false}}},
        DiscoveryCase{"DecoyListedFirstIsPassedOver",
                      {"otherUsage", "programmer2", "otherUsagePage"},
                      "programmer2",
                      {}},
        DiscoveryCase{
            "KeyboardComingAndGoingChangesNothing",
            {"programmer1"},
            "programmer1",
            {{true, "keyboard", "programmer1", true}, {false, "keyboard", "programmer1", true}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Without access rights the programmer is of no use: not held, and the tooltip says why.
TEST(UnopenableProgrammer, IsNotHeldAndTheTooltipSaysWhyUntilANoticeFindsItOpenable) {
  sim::VirtualHidBus bus;
  ScriptedDialogs dialogs;
  const std::string locked = bus.plugProgrammer(std::make_shared<sim::VirtualProgrammer>());
  bus.refuseOpen(locked, true);
  TForm1 form(bus, dialogs);
  auto* controller = form.findChild<hidlink::HidDeviceController*>(QStringLiteral("HidCtl"));
  ASSERT_NE(controller, nullptr);
  QSignalSpy notices(controller, &hidlink::HidDeviceController::deviceChange);
  auto* chipMenu = form.findChild<QAction*>(QStringLiteral("N1"));
  ASSERT_NE(chipMenu, nullptr);
  const QLabel* panel3 = form.statusPanels()->panel(3);

  ASSERT_TRUE(notices.wait());
  EXPECT_EQ(panel3->text(), QString::fromUtf8(ui::disconnectedText));
  EXPECT_FALSE(chipMenu->isEnabled());
  EXPECT_FALSE(form.DeviceActive());
  EXPECT_EQ(panel3->toolTip(), QString::fromUtf8(ui::unopenableProgrammerHint));

  bus.refuseOpen(locked, false);
  (void)bus.plugDecoy(sim::keyboardIdentity);  // the next notice, whatever brings it
  ASSERT_TRUE(notices.wait());
  EXPECT_EQ(panel3->text(), QString::fromUtf8(ui::connectedText));
  EXPECT_TRUE(chipMenu->isEnabled());
  ASSERT_NE(form.programmerDevice(), nullptr);
  EXPECT_EQ(form.programmerDevice()->path(), locked);
  EXPECT_EQ(panel3->toolTip(), QString());
}

TEST(UnopenableProgrammer, NoTooltipForAnUnopenableLookalike) {
  sim::VirtualHidBus bus;
  ScriptedDialogs dialogs;
  bus.refuseOpen(bus.plugDecoy(sim::otherUsagePageIdentity), true);
  TForm1 form(bus, dialogs);
  auto* controller = form.findChild<hidlink::HidDeviceController*>(QStringLiteral("HidCtl"));
  QSignalSpy notices(controller, &hidlink::HidDeviceController::deviceChange);
  ASSERT_TRUE(notices.wait());
  EXPECT_EQ(form.statusPanels()->panel(3)->toolTip(), QString());
}

}  // namespace
