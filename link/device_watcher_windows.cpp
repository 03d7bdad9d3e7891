// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "device_watcher.h"
#include "polling_device_watcher.h"
#include "windows_device_watcher.h"

namespace hidlink {

std::unique_ptr<DeviceWatcher> makeDeviceWatcher(DeviceWatcher::Lister list) {
  if (auto watcher = WindowsDeviceWatcher::create()) return watcher;
  // A session that takes no device notices still sees devices come and go.
  return std::make_unique<PollingDeviceWatcher>(std::move(list));
}

}  // namespace hidlink
