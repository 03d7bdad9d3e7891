// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "device_watcher.h"
#include "polling_device_watcher.h"

namespace hidlink {

// Platforms without a watcher of their own compare listings.
std::unique_ptr<DeviceWatcher> makeDeviceWatcher(DeviceWatcher::Lister list) {
  return std::make_unique<PollingDeviceWatcher>(std::move(list));
}

}  // namespace hidlink
