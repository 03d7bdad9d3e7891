// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows_hid_backend.h"

#include <QLoggingCategory>

#include "hid_devices_windows.h"

namespace hidlink {

namespace {
Q_LOGGING_CATEGORY(hidLog, "pelnovo.hid")
}  // namespace

WindowsHidBackend::WindowsHidBackend(WatcherMaker makeWatcher)
    : makeWatcher_(std::move(makeWatcher)) {}

WindowsHidBackend::~WindowsHidBackend() { watcher_.reset(); }

std::vector<HidDeviceInfo> WindowsHidBackend::enumerate() { return windows::listDevices(); }

std::unique_ptr<HidConnection> WindowsHidBackend::open(const std::string& path) {
  windows::OpenedDevice opened = windows::openDevice(path);
  if (!opened.connection)
    qCDebug(hidLog) << "cannot open" << path.c_str() << windows::errorText(opened.error).c_str();
  return std::move(opened.connection);
}

// Every user may open the HID class's devices; a refused open means another program holds
// the device for itself, which no change of rights mends.
bool WindowsHidBackend::accessDenied(const std::string& path) const {
  (void)path;
  return false;
}

void WindowsHidBackend::setChangeHandler(std::function<void()> handler) {
  changeHandler_ = std::move(handler);
  if (watcher_ || !changeHandler_) return;
  watcher_ = makeWatcher_([this] { return enumerate(); });
  QObject::connect(watcher_.get(), &DeviceWatcher::devicesMayHaveChanged, watcher_.get(), [this] {
    if (changeHandler_) changeHandler_();
  });
}

}  // namespace hidlink
