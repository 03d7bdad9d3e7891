// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>
#include <memory>

#include "device_watcher.h"
#include "hid_backend.h"

namespace hidlink {

// The machine's real HID devices, through hidapi. Change notices come from the platform's
// device watcher, started when someone first asks for them.
class HidapiBackend : public HidBackend {
 public:
  using WatcherMaker = std::function<std::unique_ptr<DeviceWatcher>(DeviceWatcher::Lister)>;

  // `makeWatcher` chooses how change notices come: the platform's best by default.
  explicit HidapiBackend(WatcherMaker makeWatcher = makeDeviceWatcher);
  ~HidapiBackend() override;
  HidapiBackend(const HidapiBackend&) = delete;
  HidapiBackend& operator=(const HidapiBackend&) = delete;

  // The hidapi this program runs with.
  [[nodiscard]] static std::string libraryVersion();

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

// While one lives, failed opens go unlogged: for a caller that says why in its own words, so
// that a user reads it once. One at a time, on the thread that opens.
class QuietOpenFailures {
 public:
  QuietOpenFailures();
  ~QuietOpenFailures();
  QuietOpenFailures(const QuietOpenFailures&) = delete;
  QuietOpenFailures& operator=(const QuietOpenFailures&) = delete;
};

}  // namespace hidlink
