// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "link/hid_backend.h"

// A machine without any HID device, for window tests that never reach a programmer.
class NoHidDevices : public hidlink::HidBackend {
 public:
  std::vector<hidlink::HidDeviceInfo> enumerate() override { return {}; }
  std::unique_ptr<hidlink::HidConnection> open(const std::string&) override { return nullptr; }
  void setChangeHandler(std::function<void()>) override {}
};
