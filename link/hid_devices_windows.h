// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "hid_backend.h"

// The machine's HID devices through the system's own HID class driver (SetupAPI and HID.dll),
// without Qt, so that each step can be tried on its own.
namespace hidlink::windows {

// Every HID interface present, with its IDs, its top-level usage and its strings. A device is
// asked without read or write access, so that keyboards and mice, which the system holds for
// itself, are listed too.
[[nodiscard]] std::vector<HidDeviceInfo> listDevices();

struct OpenedDevice {
  std::unique_ptr<HidConnection> connection;  // null when it did not open
  unsigned long error = 0;                    // the Win32 error of the open; 0 when it opened
};

// Opens an interface path from listDevices() for reading and writing.
[[nodiscard]] OpenedDevice openDevice(const std::string& path);

// The system's words for a Win32 error, in UTF-8.
[[nodiscard]] std::string errorText(unsigned long error);

}  // namespace hidlink::windows
