// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

#include "chip/programmer_report.h"
#include "link/hid_devices_windows.h"

// The system's HID class driver as Wine provides it: a mouse and a keyboard of its own
// (vendor 0x845E), always present, so that listing, recognising, opening and the capabilities
// are tried against a real driver stack. On Windows itself these devices do not exist.
namespace {

using hidlink::HidDeviceInfo;
namespace windows = hidlink::windows;

bool underWine() {
  const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// A new prefix installs its devices in the background, later still on a busy machine: they
// are waited for a while, and what was listed instead goes into the failure.
std::optional<HidDeviceInfo> find(std::uint16_t productId) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds{30};
  std::vector<HidDeviceInfo> devices;
  for (;;) {
    devices = windows::listDevices();
    const auto found = std::find_if(devices.begin(), devices.end(), [&](const HidDeviceInfo& d) {
      return d.vendorId == 0x845E && d.productId == productId;
    });
    if (found != devices.end()) return *found;
    if (std::chrono::steady_clock::now() > deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds{250});
  }
  std::ostringstream listed;
  for (const HidDeviceInfo& d : devices)
    listed << std::hex << "\n  " << d.vendorId << ':' << d.productId << ' ' << d.path;
  ADD_FAILURE() << "no device 845e:" << std::hex << productId << " among the " << std::dec
                << devices.size() << " listed" << listed.str();
  return std::nullopt;
}

class WineHidDevices : public testing::Test {
 protected:
  void SetUp() override {
    if (!underWine()) GTEST_SKIP() << "Wine's own HID devices exist only under Wine";
  }
};

struct WineDevice {
  const char* name;
  std::uint16_t productId;
  std::uint16_t usage;  // on the generic desktop page
  const char* product;
  friend void PrintTo(const WineDevice& device, std::ostream* out) { *out << device.name; }
};

class EachWineDevice : public WineHidDevices, public testing::WithParamInterface<WineDevice> {};

TEST_P(EachWineDevice, IsListedWithItsIdsTopLevelUsageAndStrings) {
  const auto device = find(GetParam().productId);
  ASSERT_TRUE(device);
  EXPECT_EQ(device->usagePage, 0x0001);
  EXPECT_EQ(device->usage, GetParam().usage);
  EXPECT_EQ(device->product, GetParam().product);
  EXPECT_EQ(device->manufacturer, "The Wine Project");
  // The interface path, as the system gives it: the device's identity while it is plugged in.
  EXPECT_EQ(device->path.rfind("\\\\?\\hid#", 0), 0u) << device->path;
}

TEST_P(EachWineDevice, OpensByItsPath) {
  const auto device = find(GetParam().productId);
  ASSERT_TRUE(device);
  const windows::OpenedDevice opened = windows::openDevice(device->path);
  EXPECT_TRUE(opened.connection) << windows::errorText(opened.error);
  EXPECT_EQ(opened.error, 0u);
}

INSTANTIATE_TEST_SUITE_P(Wine, EachWineDevice,
                         testing::Values(WineDevice{"Mouse", 0x0001, 0x0002, "Wine HID mouse"},
                                         WineDevice{"Keyboard", 0x0002, 0x0006,
                                                    "Wine HID keyboard"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Nobody moves Wine's mouse: a read must give up at its limit, cancel its transfer, and leave
// the device ready for the next one.
TEST_F(WineHidDevices, AReadWithNothingToReadEndsAtItsLimitWithNothing) {
  const auto mouse = find(0x0001);
  ASSERT_TRUE(mouse);
  const auto opened = windows::openDevice(mouse->path);
  ASSERT_TRUE(opened.connection);
  std::array<std::uint8_t, 64> payload{};
  for (const int limitMs : {0, 50, 50})
    EXPECT_EQ(opened.connection->read(payload, std::chrono::milliseconds{limitMs}), 0) << limitMs;
}

// The mouse takes no output report: writing the programmer's request is an error, not a hang.
TEST_F(WineHidDevices, AWriteToADeviceWithoutOutputReportsFails) {
  const auto mouse = find(0x0001);
  ASSERT_TRUE(mouse);
  const auto opened = windows::openDevice(mouse->path);
  ASSERT_TRUE(opened.connection);
  chip::ProgrammerReport report{};
  EXPECT_EQ(opened.connection->write(report), -1);
}

TEST_F(WineHidDevices, AGonePathOpensNothingAndSaysWhy) {
  const auto mouse = find(0x0001);
  ASSERT_TRUE(mouse);
  std::string gone = mouse->path;
  gone.replace(gone.find("pid_0001"), 8, "pid_7777");
  const windows::OpenedDevice opened = windows::openDevice(gone);
  EXPECT_FALSE(opened.connection);
  EXPECT_EQ(opened.error, static_cast<unsigned long>(ERROR_FILE_NOT_FOUND));
  EXPECT_FALSE(windows::errorText(opened.error).empty());
}

}  // namespace
