// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "device_watcher.h"
#include "polling_device_watcher.h"
#include "udev_device_watcher.h"

namespace hidlink {

std::unique_ptr<DeviceWatcher> makeDeviceWatcher(DeviceWatcher::Lister list) {
  if (UdevDeviceWatcher::udevRunning()) {
    if (auto watcher = UdevDeviceWatcher::create()) return watcher;
  }
  // A machine without udev (a bare container, say) still sees devices come and go.
  return std::make_unique<PollingDeviceWatcher>(std::move(list));
}

}  // namespace hidlink
