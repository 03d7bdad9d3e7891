// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <chrono>

#include "link/polling_device_watcher.h"
#ifdef PELNOVO_UDEV_WATCHER
#include "link/udev_device_watcher.h"
#endif

namespace {

using namespace std::chrono_literals;
using hidlink::DeviceWatcher;
using hidlink::HidDeviceInfo;

// A machine whose device list the test changes, counting how often it is listed.
struct Machine {
  std::vector<HidDeviceInfo> devices;
  int listings = 0;

  DeviceWatcher::Lister lister() {
    return [this] {
      ++listings;
      return devices;
    };
  }
  // Waits until the watcher has looked `count` more times.
  void awaitListings(int count) {
    const int target = listings + count;
    EXPECT_TRUE(QTest::qWaitFor([&] { return listings >= target; }));
  }
};

const HidDeviceInfo keyboard{"/dev/hidraw0", 0x046D, 0xC31C, 0x0001, 0x0006};
const HidDeviceInfo programmer{"/dev/hidraw1", 0x16C0, 0x0480, 0xFFAB, 0x0200};

TEST(PollingDeviceWatcher, SpeaksOnceForEachChangedListingAndNeverForASteadyOne) {
  Machine machine{{keyboard}};
  hidlink::PollingDeviceWatcher watcher(machine.lister(), 5ms);
  QSignalSpy notices(&watcher, &DeviceWatcher::devicesMayHaveChanged);

  machine.awaitListings(3);
  EXPECT_EQ(notices.count(), 0) << "the devices present at start are no news";

  machine.devices.push_back(programmer);
  ASSERT_TRUE(notices.wait());
  machine.awaitListings(3);
  EXPECT_EQ(notices.count(), 1);

  machine.devices = {programmer};
  ASSERT_TRUE(notices.wait());
  // Another device under the same path is a change too.
  machine.devices[0].usagePage = 0xFFAA;
  ASSERT_TRUE(notices.wait());
  EXPECT_EQ(notices.count(), 3);
}

#ifdef PELNOVO_UDEV_WATCHER
// Where udev runs it tells when hidraw nodes come and go, so the watcher never lists devices
// itself; only a machine without it is polled.
TEST(DeviceWatcher, OnLinuxListensToUdevWheneverItRuns) {
  Machine machine;
  const std::unique_ptr<DeviceWatcher> watcher = hidlink::makeDeviceWatcher(machine.lister());
  ASSERT_NE(watcher, nullptr);
  const bool listening = qobject_cast<hidlink::UdevDeviceWatcher*>(watcher.get()) != nullptr;
  EXPECT_EQ(listening, hidlink::UdevDeviceWatcher::udevRunning());
  QCoreApplication::processEvents();
  if (listening) {
    EXPECT_EQ(machine.listings, 0);
  }
}

TEST(UdevDeviceWatcher, OpensItsMonitorOnThisMachine) {
  EXPECT_NE(hidlink::UdevDeviceWatcher::create(), nullptr);
}
#endif

}  // namespace
