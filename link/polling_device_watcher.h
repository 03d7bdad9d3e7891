// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QTimer>
#include <chrono>

#include "device_watcher.h"

namespace hidlink {

// For platforms that give no notices of their own: lists the devices at a steady pace and
// speaks up when the listing differs from the one before.
class PollingDeviceWatcher : public DeviceWatcher {
  Q_OBJECT

 public:
  static constexpr std::chrono::milliseconds defaultInterval{1000};

  explicit PollingDeviceWatcher(Lister list, std::chrono::milliseconds interval = defaultInterval);

 private:
  void poll();

  Lister list_;
  std::vector<HidDeviceInfo> last_;
  QTimer timer_;
};

}  // namespace hidlink
