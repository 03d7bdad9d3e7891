// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QSocketNotifier>
#include <QTimer>
#include <chrono>
#include <memory>

#include "device_watcher.h"

struct udev;
struct udev_monitor;
struct udev_queue;

namespace hidlink {

// Linux: listens to udev for hidraw nodes coming and going. The events come after udev has
// run its rules, so a new node already carries its access rights when we hear of it. One
// plug-in sends several events; they are gathered into one notice after a short quiet spell.
class UdevDeviceWatcher : public DeviceWatcher {
  Q_OBJECT

 public:
  static constexpr std::chrono::milliseconds quietSpell{200};

  // Whether the udev daemon runs here. Without it a monitor opens but never hears anything.
  [[nodiscard]] static bool udevRunning();
  // Null when the monitor cannot be opened.
  [[nodiscard]] static std::unique_ptr<UdevDeviceWatcher> create();
  ~UdevDeviceWatcher() override;

 private:
  struct UdevDeleter {
    void operator()(udev* context) const;
    void operator()(udev_monitor* monitor) const;
    void operator()(udev_queue* queue) const;
  };
  using Context = std::unique_ptr<udev, UdevDeleter>;
  using Monitor = std::unique_ptr<udev_monitor, UdevDeleter>;

  UdevDeviceWatcher(Context context, Monitor monitor);
  void drainEvents();

  Context context_;
  Monitor monitor_;
  QSocketNotifier notifier_;
  QTimer quiet_;
};

}  // namespace hidlink
