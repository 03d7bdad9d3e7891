// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>
#include <memory>

#include "device_watcher.h"
#include "hid_backend.h"

namespace hidlink {

// The machine's real HID devices on Windows, through the system's HID class driver: no
// library of ours to install, and it starts under Wine, where hidapi's start asks for a call
// Wine lacks. Change notices come from the platform's device watcher, made on first demand.
class WindowsHidBackend : public HidBackend {
 public:
  using WatcherMaker = std::function<std::unique_ptr<DeviceWatcher>(DeviceWatcher::Lister)>;

  explicit WindowsHidBackend(WatcherMaker makeWatcher = makeDeviceWatcher);
  ~WindowsHidBackend() override;
  WindowsHidBackend(const WindowsHidBackend&) = delete;
  WindowsHidBackend& operator=(const WindowsHidBackend&) = delete;

  std::vector<HidDeviceInfo> enumerate() override;
  std::unique_ptr<HidConnection> open(const std::string& path) override;
  void setChangeHandler(std::function<void()> handler) override;
  [[nodiscard]] bool sharedWithOtherProcesses() const override { return true; }
  [[nodiscard]] bool accessDenied(const std::string& path) const override;

 private:
  WatcherMaker makeWatcher_;
  std::function<void()> changeHandler_;
  std::unique_ptr<DeviceWatcher> watcher_;
};

}  // namespace hidlink
