// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QtGlobal>
#include <algorithm>

#include "link/hid_devices_windows.h"
#include "link/hid_report_channel.h"
#include "link/programmer_identity.h"

// The programmer as umockdev emulates it on Linux, brought to this Windows program by Wine's
// HID bus (tests/hardware/wine_umockdev.sh): the system's own driver stack between the
// backend and a hidraw node, as on a bench where Wine runs Pelnovo for Windows.
namespace {

std::optional<hidlink::HidDeviceInfo> emulatedProgrammer() {
  for (const hidlink::HidDeviceInfo& device : hidlink::windows::listDevices())
    if (device.vendorId == hidlink::programmerVendorId &&
        device.productId == hidlink::programmerProductId)
      return device;
  return std::nullopt;
}

class EmulatedProgrammer : public testing::Test {
 protected:
  void SetUp() override {
    if (!qEnvironmentVariableIsSet("PELNOVO_EMULATED_PROGRAMMER"))
      GTEST_SKIP() << "runs under wine_umockdev.sh";
  }
};

TEST_F(EmulatedProgrammer, IsListedAndRecognisedByItsUsage) {
  const auto programmer = emulatedProgrammer();
  ASSERT_TRUE(programmer);
  EXPECT_EQ(programmer->usagePage, 0xFFAB);
  EXPECT_EQ(programmer->usage, 0x0200);
  EXPECT_EQ(programmer->serialNumber, "PN-0001");
  EXPECT_TRUE(hidlink::hasProgrammerIdentity(*programmer));
}

// The output report goes out whole with its ID byte; the answer's payload lands at bytes 1-64.
TEST_F(EmulatedProgrammer, ExchangesAReportThroughTheChannel) {
  const auto programmer = emulatedProgrammer();
  ASSERT_TRUE(programmer);
  auto opened = hidlink::windows::openDevice(programmer->path);
  ASSERT_TRUE(opened.connection) << hidlink::windows::errorText(opened.error);
  hidlink::HidReportChannel channel(std::move(opened.connection));
  chip::ProgrammerReport report{};
  const char request[] = "PING";
  std::copy_n(request, 4, report.begin() + 1);
  ASSERT_EQ(channel.exchange(report, std::chrono::seconds{5}), 64);
  EXPECT_EQ(report[0], 0);
  EXPECT_EQ(std::string(report.begin() + 1, report.begin() + 5), "PONG");
  EXPECT_EQ(report[64], '!');
}

}  // namespace
