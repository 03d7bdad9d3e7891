// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "exit_codes.h"
#include "link/hid_backend.h"
#include "link/operation_open.h"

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

// The error when there is no programmer at all.
[[nodiscard]] QString noProgrammerText();

// The error for a programmer, by the name the user gave, that another program is in the
// middle of an operation on.
[[nodiscard]] QString busyProblem(const QString& name);

// The error for a programmer whose lock cannot be taken for another reason than being busy:
// the file and the system's reason.
[[nodiscard]] QString lockProblem(const QString& problem);

// Why a programmer was not opened for the run, and the exit code that tells it.
[[nodiscard]] RunProblem unopenedProblem(const hidlink::OperationOpen& opened,
                                         hidlink::HidBackend& backend,
                                         const hidlink::HidDeviceInfo& info);

// Why the device cannot be opened, or empty when it can (it is closed again at once).
[[nodiscard]] QString openProblem(hidlink::HidBackend& backend, const hidlink::HidDeviceInfo& info);

}  // namespace cli
