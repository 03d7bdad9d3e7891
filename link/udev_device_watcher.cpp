// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "udev_device_watcher.h"

#include <libudev.h>

namespace hidlink {

void UdevDeviceWatcher::UdevDeleter::operator()(udev* context) const { udev_unref(context); }
void UdevDeviceWatcher::UdevDeleter::operator()(udev_monitor* monitor) const {
  udev_monitor_unref(monitor);
}
void UdevDeviceWatcher::UdevDeleter::operator()(udev_queue* queue) const {
  udev_queue_unref(queue);
}

bool UdevDeviceWatcher::udevRunning() {
  const Context context(udev_new());
  if (!context) return false;
  const std::unique_ptr<udev_queue, UdevDeleter> queue(udev_queue_new(context.get()));
  return queue && udev_queue_get_udev_is_active(queue.get()) > 0;
}

std::unique_ptr<UdevDeviceWatcher> UdevDeviceWatcher::create() {
  Context context(udev_new());
  if (!context) return nullptr;
  // "udev", not "kernel": the kernel's own events come before the rules have set the rights.
  Monitor monitor(udev_monitor_new_from_netlink(context.get(), "udev"));
  if (!monitor ||
      udev_monitor_filter_add_match_subsystem_devtype(monitor.get(), "hidraw", nullptr) < 0 ||
      udev_monitor_enable_receiving(monitor.get()) < 0 || udev_monitor_get_fd(monitor.get()) < 0)
    return nullptr;
  return std::unique_ptr<UdevDeviceWatcher>(
      new UdevDeviceWatcher(std::move(context), std::move(monitor)));
}

UdevDeviceWatcher::UdevDeviceWatcher(Context context, Monitor monitor)
    : context_(std::move(context)),
      monitor_(std::move(monitor)),
      notifier_(udev_monitor_get_fd(monitor_.get()), QSocketNotifier::Read) {
  quiet_.setSingleShot(true);
  quiet_.setInterval(quietSpell);
  connect(&notifier_, &QSocketNotifier::activated, this, &UdevDeviceWatcher::drainEvents);
  connect(&quiet_, &QTimer::timeout, this, &DeviceWatcher::devicesMayHaveChanged);
}

UdevDeviceWatcher::~UdevDeviceWatcher() = default;

void UdevDeviceWatcher::drainEvents() {
  // The socket does not block: read until it is empty, so the notifier does not fire again
  // for events already seen.
  while (udev_device* device = udev_monitor_receive_device(monitor_.get()))
    udev_device_unref(device);
  quiet_.start();
}

}  // namespace hidlink
