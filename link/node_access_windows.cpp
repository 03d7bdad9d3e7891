// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "hid_devices_windows.h"
#include "node_access.h"

namespace hidlink {

// Windows has no owner, group and mode bits that decide a device's use: whether it opens for
// reading and writing is the answer, and the open's Win32 error says why not.
NodeAccess nodeAccess(const std::string& path) {
  NodeAccess access;
  const windows::OpenedDevice opened = windows::openDevice(path);
  access.exists = opened.error != ERROR_FILE_NOT_FOUND && opened.error != ERROR_PATH_NOT_FOUND;
  access.mayReadAndWrite = opened.connection != nullptr;
  access.openError = static_cast<int>(opened.error);
  return access;
}

}  // namespace hidlink
