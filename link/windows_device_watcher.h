// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QTimer>
#include <memory>

#include "device_watcher.h"

namespace hidlink {

// The system's own notices of HID interfaces coming and going (WM_DEVICECHANGE), received by
// a message-only window of ours: the notices are sent to a window, not posted to the thread's
// queue, so no filter on Qt's queue would see them, and a command-line run has no window of
// Qt's. A burst of notices (one device brings several interfaces) is told once.
class WindowsDeviceWatcher : public DeviceWatcher {
  Q_OBJECT

 public:
  // The window's class name, for a test to find the window among the message-only ones.
  static constexpr wchar_t windowClassName[] = L"PelnovoHidWatcher";

  // Null when the system takes no registration (the caller then polls).
  [[nodiscard]] static std::unique_ptr<WindowsDeviceWatcher> create();
  ~WindowsDeviceWatcher() override;
  WindowsDeviceWatcher(const WindowsDeviceWatcher&) = delete;
  WindowsDeviceWatcher& operator=(const WindowsDeviceWatcher&) = delete;

  // From the window: a HID interface arrived or left.
  void noticeReceived();

 private:
  WindowsDeviceWatcher();

  void* window_ = nullptr;
  void* registration_ = nullptr;
  QTimer burst_;
};

}  // namespace hidlink
