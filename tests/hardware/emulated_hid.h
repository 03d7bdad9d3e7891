// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>
#include <string>

#include "sim/virtual_programmer.h"

// A mocked kernel for the real hidapi and libudev: USB HID devices in an umockdev test bed,
// each with a hidraw node. A programmer's node is served by the virtual programmer's firmware
// on a thread of its own, so the production link runs unchanged against it. Works only when
// the process runs under umockdev's preload (umockdev-wrapper).
namespace hardware {

struct UsbHidDescription {
  std::string serial = "PN-0001";
  std::string manufacturer = "Pelnovo bench";
  std::string product = "EEPROM programmer";
  unsigned vendorId = 0x16C0;
  unsigned productId = 0x0480;
  unsigned usagePage = 0xFFAB;
  unsigned usage = 0x0200;
};

class EmulatedHid {
 public:
  // Null, with the reason in `why`, outside the preload.
  static std::unique_ptr<EmulatedHid> create(std::string& why);
  ~EmulatedHid();
  EmulatedHid(const EmulatedHid&) = delete;
  EmulatedHid& operator=(const EmulatedHid&) = delete;

  // Plugs in a device and returns its hidraw node's path. A device with the programmer's IDs
  // and usage answers from `programmer`, which must outlive it; any other stays silent.
  std::string plug(const UsbHidDescription& description, sim::VirtualProgrammer* programmer);
  // Pulls a device out: the remove notices, then its nodes go, and reads on it fail.
  void unplug(const std::string& node);
  // Takes every right on the node away, as the kernel leaves a hidraw node without a udev
  // rule. Root still opens it: see withoutFileAccessOverride().
  void denyAccess(const std::string& node);
  // Lets every user open the node, as a udev rule that hands it to a group lets its members.
  void shareWithEveryUser(const std::string& node);

 private:
  struct Impl;
  explicit EmulatedHid(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// Drops the capabilities that let root open any file, for this process and every program it
// starts. False when that cannot be done here.
[[nodiscard]] bool withoutFileAccessOverride();

}  // namespace hardware
