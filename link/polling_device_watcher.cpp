// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "polling_device_watcher.h"

namespace hidlink {

// Compares each listing with the one before; the first is taken here, so devices already present
// raise no signal. It comes from list_, which must stay declared before last_.
PollingDeviceWatcher::PollingDeviceWatcher(Lister list, std::chrono::milliseconds interval)
    : list_(std::move(list)), last_(list_()) {
  connect(&timer_, &QTimer::timeout, this, &PollingDeviceWatcher::poll);
  timer_.start(interval);
}

void PollingDeviceWatcher::poll() {
  std::vector<HidDeviceInfo> now = list_();
  if (now == last_) return;
  last_ = std::move(now);
  emit devicesMayHaveChanged();
}

}  // namespace hidlink
