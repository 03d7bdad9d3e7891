// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "link/hid_device_controller.h"
#include "link/programmer_identity.h"
#include "sim/virtual_hid_bus.h"

// The device list and its notices, on the virtual bus.
namespace {

using hidlink::HidDevice;
using hidlink::HidDeviceController;

// Copies the paths in the order devices() gives them, so a comparison with an expected vector
// checks order as well as membership.
std::vector<std::string> listedPaths(const HidDeviceController& controller) {
  std::vector<std::string> paths;
  for (const HidDevice* device : controller.devices()) paths.push_back(device->path());
  return paths;
}

// Controllers are built in each test, not here, because several tests need devices on the bus
// before the controller's first listing.
class Controller : public testing::Test {
 protected:
  sim::VirtualHidBus bus;

  // Each call makes a fresh virtual programmer, so two calls give two devices with the same
  // identity that only their paths tell apart.
  std::string plugProgrammer() {
    return bus.plugProgrammer(std::make_shared<sim::VirtualProgrammer>());
  }
};

TEST_F(Controller, FirstNoticeComesOnceTheEventLoopRunsEvenWithNothingAttached) {
  HidDeviceController controller(bus);
  QSignalSpy notices(&controller, &HidDeviceController::deviceChange);
  EXPECT_EQ(notices.count(), 0) << "not while being created";
  // wait() runs the event loop until the signal comes or its time runs out; an empty bus must
  // still produce this first notice.
  ASSERT_TRUE(notices.wait());
  EXPECT_TRUE(controller.devices().empty());
}

TEST_F(Controller, ListsInPlatformOrderAndLaterArrivalsAfterThem) {
  const std::string keyboard = bus.plugDecoy(sim::keyboardIdentity);
  const std::string programmer = plugProgrammer();
  HidDeviceController controller(bus);
  QSignalSpy notices(&controller, &HidDeviceController::deviceChange);
  ASSERT_TRUE(notices.wait());
  EXPECT_EQ(listedPaths(controller), (std::vector{keyboard, programmer}));

  // Plugged after the first notice, so it reaches the list through a later look and must be
  // appended, not sorted in.
  const std::string later = bus.plugDecoy(sim::otherUsageIdentity);
  ASSERT_TRUE(notices.wait());
  EXPECT_EQ(listedPaths(controller), (std::vector{keyboard, programmer, later}));
  // Taking out the front entry shows that the remaining ones keep their order.
  ASSERT_TRUE(bus.unplug(keyboard));
  ASSERT_TRUE(notices.wait());
  EXPECT_EQ(listedPaths(controller), (std::vector{programmer, later}));
}

TEST_F(Controller, DeviceThatComesAndGoesBetweenTwoLooksIsNoChange) {
  HidDeviceController controller(bus);
  QSignalSpy notices(&controller, &HidDeviceController::deviceChange);
  ASSERT_TRUE(notices.wait());

  // No event loop runs between plugging and unplugging, so the next look finds the same listing as
  // before. The count stays at 1, the first notice.
  ASSERT_TRUE(bus.unplug(bus.plugDecoy(sim::keyboardIdentity)));
  QCoreApplication::processEvents();  // the bus's own notices of both
  EXPECT_EQ(notices.count(), 1);
  EXPECT_TRUE(controller.devices().empty());
}

TEST_F(Controller, OffersEachDeviceNotCheckedOutInListOrderAndNeverACheckedOutOneAgain) {
  const std::string decoy = bus.plugDecoy(sim::otherUsagePageIdentity);
  const std::string first = plugProgrammer();
  const std::string second = plugProgrammer();
  HidDeviceController controller(bus);
  std::vector<std::string> offered;
  // Records each path before judging it, so `offered` also shows the devices that were turned
  // down.
  const auto recordingTest = [&offered](const HidDevice& device) {
    offered.push_back(device.path());
    return hidlink::IsProgrammerDevice(device);
  };

  // The decoy is offered and refused, then the first programmer is accepted. The search stops
  // there, so `second` is missing from `offered`.
  HidDevice* taken = controller.checkOutByCallback(recordingTest);
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(taken->path(), first);
  EXPECT_TRUE(taken->checkedOut());
  EXPECT_EQ(offered, (std::vector{decoy, first}));

  // Cleared before each search, so the vector shows what that one search offered.
  offered.clear();
  // `first` is now checked out and is skipped without being offered; the decoy, refused before, is
  // offered again.
  HidDevice* next = controller.checkOutByCallback(recordingTest);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->path(), second);
  EXPECT_EQ(offered, (std::vector{decoy, second}));

  offered.clear();
  // With both programmers held, the decoy is the only candidate and is refused, which gives
  // nullptr.
  EXPECT_EQ(controller.checkOutByCallback(recordingTest), nullptr);
  EXPECT_EQ(offered, std::vector{decoy});
}

TEST_F(Controller, CheckedOutDeviceStaysListedUnpluggedUntilReleased) {
  const std::string programmer = plugProgrammer();
  const std::string keyboard = bus.plugDecoy(sim::keyboardIdentity);
  HidDeviceController controller(bus);
  QSignalSpy notices(&controller, &HidDeviceController::deviceChange);
  // Checked out before the event loop has run, so this relies on the list being filled during
  // construction.
  HidDevice* held = controller.checkOutByCallback(hidlink::IsProgrammerDevice);
  ASSERT_NE(held, nullptr);

  // Both devices go before a single wait. The keyboard, which nobody holds, must leave the list,
  // while the held programmer stays with pluggedIn() false.
  ASSERT_TRUE(bus.unplug(programmer));
  ASSERT_TRUE(bus.unplug(keyboard));
  ASSERT_TRUE(notices.wait());
  EXPECT_EQ(listedPaths(controller), std::vector{programmer});
  EXPECT_FALSE(held->pluggedIn());
  // This callback accepts anything, so nullptr can only mean that no device was offered: being
  // listed does not make a checked out device available.
  EXPECT_EQ(controller.checkOutByCallback([](const HidDevice&) { return true; }), nullptr);

  // Release is what drops the unplugged device from the list, so `held` must not be used after
  // this call.
  controller.release(held);
  EXPECT_TRUE(controller.devices().empty());
}

// Counts the opens of each path, as the machine would see them.
class CountingBus : public sim::VirtualHidBus {
 public:
  std::map<std::string, int> opens;
  std::unique_ptr<hidlink::HidConnection> open(const std::string& path) override {
    // Counted before the base class answers, so refused opens count too. A path that was never
    // opened has no entry at all, which lets a whole-map comparison prove that it was left alone.
    ++opens[path];
    return VirtualHidBus::open(path);
  }
};

TEST(ControllerOpenTest, OnlyUnlistedEntriesWithTheProgrammersIdsAreOpenedAndRefusedOnesLeftOut) {
  CountingBus bus;
  const std::string keyboard = bus.plugDecoy(sim::keyboardIdentity);
  const std::string lookalike = bus.plugDecoy(sim::otherUsageIdentity);  // same IDs
  const std::string locked = bus.plugProgrammer(std::make_shared<sim::VirtualProgrammer>());
  bus.refuseOpen(locked, true);
  HidDeviceController controller(bus);
  // Compared before any notice: the constructor has already listed the devices and tried to open
  // those with matching IDs.
  EXPECT_EQ(listedPaths(controller), (std::vector{keyboard, lookalike}));
  ASSERT_EQ(controller.unopenable().size(), 1u);
  EXPECT_EQ(controller.unopenable().front().path, locked);
  // The keyboard has no entry, so it was listed without being opened; the lookalike and the
  // refused programmer were tried once each.
  EXPECT_EQ(bus.opens, (std::map<std::string, int>{{lookalike, 1}, {locked, 1}}));

  QSignalSpy notices(&controller, &HidDeviceController::deviceChange);
  ASSERT_TRUE(notices.wait());  // the first notice
  bus.refuseOpen(locked, false);
  (void)bus.plugDecoy(sim::keyboardIdentity);  // any later notice tries it again
  ASSERT_TRUE(notices.wait());
  // The four are the first keyboard, the lookalike, the programmer that now opens, and the second
  // keyboard.
  EXPECT_EQ(listedPaths(controller).size(), 4u);
  EXPECT_TRUE(controller.unopenable().empty());
  // The programmer's 2 is one refused open plus one that succeeded; the lookalike's count stays at
  // 1.
  EXPECT_EQ(bus.opens, (std::map<std::string, int>{{lookalike, 1}, {locked, 2}}))
      << "a listed device is not opened again";
}

// A refused programmer coming or going is a change of its own: the window must hear of it.
TEST(ControllerOpenTest, ARefusedArrivalIsNoticed) {
  sim::VirtualHidBus bus;
  HidDeviceController controller(bus);
  QSignalSpy notices(&controller, &HidDeviceController::deviceChange);
  ASSERT_TRUE(notices.wait());
  const std::string locked = bus.plugProgrammer(std::make_shared<sim::VirtualProgrammer>());
  // Set before the event loop runs again, so the arrival is already refused when the wait below
  // begins.
  bus.refuseOpen(locked, true);
  ASSERT_TRUE(notices.wait());
  EXPECT_TRUE(controller.devices().empty());
  EXPECT_EQ(controller.unopenable().size(), 1u);
  // The device never was in devices(), so only the change in unopenable() can bring the notice
  // awaited next.
  ASSERT_TRUE(bus.unplug(locked));
  ASSERT_TRUE(notices.wait());
  EXPECT_TRUE(controller.unopenable().empty());
}

// The moment between the first listing and the watcher's start: a device plugged in then.
class BusPluggedAsTheWatcherStarts : public sim::VirtualHidBus {
 public:
  // Also serves as the flag that the plugging has been done: it is empty until then.
  std::string pluggedPath;
  // Plugs the device before the base class receives the handler, so the new handler is not told of
  // this arrival. The test for a non-null handler keeps a call that clears it from plugging
  // anything, and the path test limits it to one device.
  void setChangeHandler(std::function<void()> handler) override {
    if (handler && pluggedPath.empty())
      pluggedPath = plugProgrammer(std::make_shared<sim::VirtualProgrammer>());
    VirtualHidBus::setChangeHandler(std::move(handler));
  }
};

TEST(ControllerStart, ADevicePluggedInWhileTheWatcherStartsIsListed) {
  BusPluggedAsTheWatcherStarts bus;
  HidDeviceController controller(bus);
  ASSERT_FALSE(bus.pluggedPath.empty());
  // No event loop has run, so the constructor itself must have listed the devices again after
  // setting its handler.
  EXPECT_EQ(listedPaths(controller), std::vector{bus.pluggedPath});
}

}  // namespace
