// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "exit_codes.h"
#include "link/hid_backend.h"
#include "link/programmer_lock.h"

namespace cli {

// The programmers among the backend's HID devices, in the backend's order.
[[nodiscard]] std::vector<hidlink::HidDeviceInfo> findProgrammers(hidlink::HidBackend& backend);

// How a programmer is named in output: its serial number, else its path.
[[nodiscard]] QString programmerName(const hidlink::HidDeviceInfo& info);

struct Selection {
  std::vector<hidlink::HidDeviceInfo> chosen;
  ExitCode code = ExitCode::success;
  QString error;
};

// The programmers a command runs on: those named by path or serial number, every one with
// `all`, or the only one present. Several present and none named is refused, listing them.
[[nodiscard]] Selection selectProgrammers(const std::vector<hidlink::HidDeviceInfo>& present,
                                          const QStringList& named, bool all);

// The error for a programmer another program is in the middle of an operation on.
[[nodiscard]] QString busyProblem(const hidlink::HidDeviceInfo& info);

// The error for a programmer whose lock cannot be taken for another reason than being busy.
[[nodiscard]] QString lockProblem(const hidlink::ProgrammerLock& lock);

// Why the device cannot be opened, or empty when it can (it is closed again at once).
[[nodiscard]] QString openProblem(hidlink::HidBackend& backend, const hidlink::HidDeviceInfo& info);

}  // namespace cli
