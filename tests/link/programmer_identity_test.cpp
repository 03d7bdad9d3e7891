// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "link/hid_device_controller.h"
#include "link/programmer_identity.h"

namespace {

using hidlink::HidDeviceInfo;

// Checks that a HID device counts as the programmer only when vendor, product, usage page and
// usage all match, whatever its path. Each row of the table below becomes one test, which wraps
// the row's info in a device and compares the verdict with the row's flag.
struct IdentityCase {
  const char* name;
  HidDeviceInfo info;
  bool programmer;
  // GoogleTest finds this friend by argument lookup and prints the row's name in its messages
  // instead of a dump of its bytes.
  friend void PrintTo(const IdentityCase& c, std::ostream* out) { *out << c.name; }
};

class ProgrammerIdentity : public testing::TestWithParam<IdentityCase> {};

TEST_P(ProgrammerIdentity, AllFourValuesMustMatch) {
  const hidlink::HidDevice device(GetParam().info);
  // One comparison serves both verdicts: with product 0x0481 in place of 0x0480 the call must
  // return false, and with an empty path it must still return true.
  EXPECT_EQ(hidlink::IsProgrammerDevice(device), GetParam().programmer);
}

// Path, then vendor, product, usage page, usage.
INSTANTIATE_TEST_SUITE_P(
    Devices, ProgrammerIdentity,
    testing::Values(
        IdentityCase{"Programmer", {"/dev/hidraw0", 0x16C0, 0x0480, 0xFFAB, 0x0200}, true},
        IdentityCase{"AnyPath", {"", 0x16C0, 0x0480, 0xFFAB, 0x0200}, true},
        IdentityCase{"OtherVendor", {"p", 0x16C1, 0x0480, 0xFFAB, 0x0200}, false},
        IdentityCase{"OtherProduct", {"p", 0x16C0, 0x0481, 0xFFAB, 0x0200}, false},
        IdentityCase{"OtherUsagePage", {"p", 0x16C0, 0x0480, 0xFFAA, 0x0200}, false},
        IdentityCase{"OtherUsage", {"p", 0x16C0, 0x0480, 0xFFAB, 0x0201}, false},
        IdentityCase{"UsageUnread", {"p", 0x16C0, 0x0480, 0, 0}, false},
        IdentityCase{"UsagePairSwapped", {"p", 0x16C0, 0x0480, 0x0200, 0xFFAB}, false},
        IdentityCase{"IdsSwapped", {"p", 0x0480, 0x16C0, 0xFFAB, 0x0200}, false},
        IdentityCase{"Keyboard", {"p", 0x046D, 0xC31C, 0x0001, 0x0006}, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
