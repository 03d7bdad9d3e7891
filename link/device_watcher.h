// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

#include "hid_backend.h"

namespace hidlink {

// Tells, from the event loop, that the set of HID devices may have changed. Each platform has
// its own way of knowing; the listing itself stays with the backend.
class DeviceWatcher : public QObject {
  Q_OBJECT

 public:
  using Lister = std::function<std::vector<HidDeviceInfo>()>;

  using QObject::QObject;

 signals:
  void devicesMayHaveChanged();
};

// The best watcher this build and this machine offer. `list` is the backend's own listing, for
// a watcher that has nothing better than comparing listings.
[[nodiscard]] std::unique_ptr<DeviceWatcher> makeDeviceWatcher(DeviceWatcher::Lister list);

}  // namespace hidlink
