#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <string>
#include <vector>

#include "link/hid_device_controller.h"
#include "link/programmer_identity.h"
#include "sim/virtual_hid_bus.h"

// The device list and its notices, on the virtual bus.
namespace {

using hidlink::HidDevice;
using hidlink::HidDeviceController;

std::vector<std::string> listedPaths(const HidDeviceController& controller) {
  std::vector<std::string> paths;
  for (const HidDevice* device : controller.devices()) paths.push_back(device->path());
  return paths;
}

class Controller : public testing::Test {
 protected:
  sim::VirtualHidBus bus;

  std::string plugProgrammer() {
    return bus.plugProgrammer(std::make_shared<sim::VirtualProgrammer>());
  }
};

TEST_F(Controller, FirstNoticeComesOnceTheEventLoopRunsEvenWithNothingAttached) {
  HidDeviceController controller(bus);
  QSignalSpy notices(&controller, &HidDeviceController::deviceChange);
  EXPECT_EQ(notices.count(), 0) << "not while being created";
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

  const std::string later = bus.plugDecoy(sim::otherUsageIdentity);
  ASSERT_TRUE(notices.wait());
  EXPECT_EQ(listedPaths(controller), (std::vector{keyboard, programmer, later}));
  ASSERT_TRUE(bus.unplug(keyboard));
  ASSERT_TRUE(notices.wait());
  EXPECT_EQ(listedPaths(controller), (std::vector{programmer, later}));
}

TEST_F(Controller, DeviceThatComesAndGoesBetweenTwoLooksIsNoChange) {
  HidDeviceController controller(bus);
  QSignalSpy notices(&controller, &HidDeviceController::deviceChange);
  ASSERT_TRUE(notices.wait());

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
  const auto recordingTest = [&offered](const HidDevice& device) {
    offered.push_back(device.path());
    return hidlink::IsProgrammerDevice(device);
  };

  HidDevice* taken = controller.checkOutByCallback(recordingTest);
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(taken->path(), first);
  EXPECT_TRUE(taken->checkedOut());
  EXPECT_EQ(offered, (std::vector{decoy, first}));

  offered.clear();
  HidDevice* next = controller.checkOutByCallback(recordingTest);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->path(), second);
  EXPECT_EQ(offered, (std::vector{decoy, second}));

  offered.clear();
  EXPECT_EQ(controller.checkOutByCallback(recordingTest), nullptr);
  EXPECT_EQ(offered, std::vector{decoy});
}

TEST_F(Controller, CheckedOutDeviceStaysListedUnpluggedUntilReleased) {
  const std::string programmer = plugProgrammer();
  const std::string keyboard = bus.plugDecoy(sim::keyboardIdentity);
  HidDeviceController controller(bus);
  QSignalSpy notices(&controller, &HidDeviceController::deviceChange);
  HidDevice* held = controller.checkOutByCallback(hidlink::IsProgrammerDevice);
  ASSERT_NE(held, nullptr);

  ASSERT_TRUE(bus.unplug(programmer));
  ASSERT_TRUE(bus.unplug(keyboard));
  ASSERT_TRUE(notices.wait());
  EXPECT_EQ(listedPaths(controller), std::vector{programmer});
  EXPECT_FALSE(held->pluggedIn());
  EXPECT_EQ(controller.checkOutByCallback([](const HidDevice&) { return true; }), nullptr);

  controller.release(held);
  EXPECT_TRUE(controller.devices().empty());
}

}  // namespace
