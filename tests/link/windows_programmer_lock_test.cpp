// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <algorithm>

#include "link/hid_devices_windows.h"
#include "lock_in_other_process.h"

// A device takes no file lock: its lock is a name the system keeps for every process. Tried
// on a HID device that is present wherever these tests run under Wine, its mouse. The other
// process is the probe in programmer_lock_processes_test.cpp.
namespace {

using hidlink::ProgrammerLock;

// ctest runs these tests at once, each in a process of its own: each takes a device of its
// own where there are two (Wine has a keyboard besides), so that neither holds the other's.
std::optional<QString> aDevicePath(std::size_t preferred) {
  const auto devices = hidlink::windows::listDevices();
  if (devices.empty()) return std::nullopt;
  return QString::fromStdString(devices[std::min(preferred, devices.size() - 1)].path);
}

TEST(DeviceLock, TheOtherProcessFindsAHeldDeviceBusyUntilItIsLetGo) {
  const auto device = aDevicePath(0);
  if (!device) GTEST_SKIP() << "no HID device here";
  {
    const auto held = ProgrammerLock::onFile(*device);
    ASSERT_EQ(held.outcome(), ProgrammerLock::Outcome::taken) << held.problem().toStdString();
    EXPECT_EQ(lockprobe::inOtherProcess(*device), ProgrammerLock::Outcome::busy);
    // The system's names of one device differ at most in letter case.
    EXPECT_EQ(lockprobe::inOtherProcess(device->toUpper()), ProgrammerLock::Outcome::busy);
  }
  EXPECT_EQ(lockprobe::inOtherProcess(*device), ProgrammerLock::Outcome::taken);
}

// A mutex lets its own thread in again; a second operation in this process must not be.
TEST(DeviceLock, ASecondHolderInThisProcessIsTurnedAway) {
  const auto device = aDevicePath(1);
  if (!device) GTEST_SKIP() << "no HID device here";
  auto first = ProgrammerLock::onFile(*device);
  ASSERT_EQ(first.outcome(), ProgrammerLock::Outcome::taken) << first.problem().toStdString();
  EXPECT_TRUE(ProgrammerLock::onFile(*device).busy());
  first = ProgrammerLock::unshared();
  EXPECT_EQ(ProgrammerLock::onFile(*device).outcome(), ProgrammerLock::Outcome::taken);
}

TEST(DeviceLock, AGoneDeviceFailsWithTheSystemsReason) {
  const QString gone =
      QStringLiteral("\\\\?\\hid#vid_16c0&pid_0480#gone#{4d1e55b2-f16f-11cf-88cb-001111000030}");
  const auto lock = ProgrammerLock::onFile(gone);
  EXPECT_EQ(lock.outcome(), ProgrammerLock::Outcome::failed);
  EXPECT_TRUE(lock.problem().startsWith(gone + ": ")) << lock.problem().toStdString();
}

}  // namespace
