// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows_device_watcher.h"

// windows.h first: the others need its types.
// clang-format off
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <dbt.h>
extern "C" {
#include <hidsdi.h>
}
// clang-format on

namespace hidlink {

namespace {

// Turns the device change notices that Windows sends to a message-only window into a Qt signal.
// create() makes the window, stores the watcher's pointer in it and registers it for HID
// interfaces. The window procedure picks out arrivals and completed removals and calls
// noticeReceived(), which starts a timer whose timeout emits devicesMayHaveChanged. The watcher
// owns both window and registration and releases them in its destructor.
bool isHidInterfaceNotice(WPARAM event, LPARAM data) {
  if (event != DBT_DEVICEARRIVAL && event != DBT_DEVICEREMOVECOMPLETE) return false;
  const auto* header = reinterpret_cast<const DEV_BROADCAST_HDR*>(data);
  return header != nullptr && header->dbch_devicetype == DBT_DEVTYP_DEVICEINTERFACE;
}

LRESULT CALLBACK watcherWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DEVICECHANGE && isHidInterfaceNotice(wParam, lParam)) {
    // Null until create() stores the pointer; messages already arrive here while the window is
    // being created.
    auto* watcher =
        reinterpret_cast<WindowsDeviceWatcher*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (watcher != nullptr) watcher->noticeReceived();
    return TRUE;
  }
  return ::DefWindowProcW(window, message, wParam, lParam);
}

bool registerWindowClass() {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = watcherWindowProc;
  windowClass.hInstance = ::GetModuleHandleW(nullptr);
  windowClass.lpszClassName = WindowsDeviceWatcher::windowClassName;
  // A second watcher in the same process finds the class registered, which serves it just as well.
  return ::RegisterClassExW(&windowClass) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace

WindowsDeviceWatcher::WindowsDeviceWatcher() {
  burst_.setSingleShot(true);
  // A zero interval fires once pending window system events are handled, so notices arriving
  // together end in one signal.
  burst_.setInterval(0);
  connect(&burst_, &QTimer::timeout, this, &DeviceWatcher::devicesMayHaveChanged);
}

std::unique_ptr<WindowsDeviceWatcher> WindowsDeviceWatcher::create() {
  if (!registerWindowClass()) return nullptr;
  HWND window = ::CreateWindowExW(0, windowClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  ::GetModuleHandleW(nullptr), nullptr);
  if (window == nullptr) return nullptr;
  std::unique_ptr<WindowsDeviceWatcher> watcher(new WindowsDeviceWatcher);
  watcher->window_ = window;
  ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(watcher.get()));
  DEV_BROADCAST_DEVICEINTERFACE_W filter{};
  filter.dbcc_size = sizeof filter;
  filter.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
  ::HidD_GetHidGuid(&filter.dbcc_classguid);
  watcher->registration_ =
      ::RegisterDeviceNotificationW(window, &filter, DEVICE_NOTIFY_WINDOW_HANDLE);
  // Returning here destroys the watcher, and its destructor destroys the window.
  if (watcher->registration_ == nullptr) return nullptr;
  return watcher;
}

WindowsDeviceWatcher::~WindowsDeviceWatcher() {
  // Notices are stopped before their window goes; DestroyWindow works only on the thread that
  // created the window.
  if (registration_ != nullptr) ::UnregisterDeviceNotification(registration_);
  if (window_ != nullptr) ::DestroyWindow(static_cast<HWND>(window_));
}

void WindowsDeviceWatcher::noticeReceived() { burst_.start(); }

}  // namespace hidlink
