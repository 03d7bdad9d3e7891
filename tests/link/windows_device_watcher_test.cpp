// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

// windows.h first: dbt.h needs its types.
// clang-format off
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <dbt.h>
// clang-format on

#include <QSignalSpy>
#include <QTest>

#include "link/device_watcher.h"
#include "link/windows_device_watcher.h"

// The system's notices reach the watcher's own window: the test sends the window what the
// system sends when a HID interface comes or goes, and what it sends for other things.
namespace {

using hidlink::DeviceWatcher;
using hidlink::WindowsDeviceWatcher;

HWND watcherWindow() {
  return ::FindWindowExW(HWND_MESSAGE, nullptr, WindowsDeviceWatcher::windowClassName, nullptr);
}

LRESULT sendNotice(WPARAM event, DWORD deviceType) {
  DEV_BROADCAST_DEVICEINTERFACE_W notice{};
  notice.dbcc_size = sizeof notice;
  notice.dbcc_devicetype = deviceType;
  return ::SendMessageW(watcherWindow(), WM_DEVICECHANGE, event, reinterpret_cast<LPARAM>(&notice));
}

TEST(WindowsDeviceWatcher, TheSystemTakesItsRegistration) {
  const auto watcher = WindowsDeviceWatcher::create();
  ASSERT_TRUE(watcher);
  EXPECT_NE(watcherWindow(), nullptr);
}

// The platform's choice is the system's notices, not the listing compared once a second.
TEST(WindowsDeviceWatcher, IsThePlatformsWatcher) {
  const auto watcher =
      hidlink::makeDeviceWatcher([] { return std::vector<hidlink::HidDeviceInfo>{}; });
  EXPECT_NE(dynamic_cast<WindowsDeviceWatcher*>(watcher.get()), nullptr);
}

struct Notice {
  const char* name;
  WPARAM event;
  DWORD deviceType;
  int told;
  friend void PrintTo(const Notice& notice, std::ostream* out) { *out << notice.name; }
};

class EachNotice : public testing::TestWithParam<Notice> {};

TEST_P(EachNotice, IsToldOrLeftAlone) {
  const auto watcher = WindowsDeviceWatcher::create();
  ASSERT_TRUE(watcher);
  QSignalSpy told(watcher.get(), &DeviceWatcher::devicesMayHaveChanged);
  sendNotice(GetParam().event, GetParam().deviceType);
  QTest::qWait(50);
  EXPECT_EQ(told.count(), GetParam().told);
}

INSTANTIATE_TEST_SUITE_P(
    Notices, EachNotice,
    testing::Values(Notice{"Arrival", DBT_DEVICEARRIVAL, DBT_DEVTYP_DEVICEINTERFACE, 1},
                    Notice{"Removal", DBT_DEVICEREMOVECOMPLETE, DBT_DEVTYP_DEVICEINTERFACE, 1},
                    Notice{"VolumeArrival", DBT_DEVICEARRIVAL, DBT_DEVTYP_VOLUME, 0},
                    Notice{"QueryRemove", DBT_DEVICEQUERYREMOVE, DBT_DEVTYP_DEVICEINTERFACE, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// One device brings several interfaces, each with its notice: the listing is asked for once.
TEST(WindowsDeviceWatcher, ABurstOfNoticesIsToldOnce) {
  const auto watcher = WindowsDeviceWatcher::create();
  ASSERT_TRUE(watcher);
  QSignalSpy told(watcher.get(), &DeviceWatcher::devicesMayHaveChanged);
  for (int i = 0; i < 3; ++i) sendNotice(DBT_DEVICEARRIVAL, DBT_DEVTYP_DEVICEINTERFACE);
  EXPECT_TRUE(told.wait(1000));
  QTest::qWait(50);
  EXPECT_EQ(told.count(), 1);
}

}  // namespace
