// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringList>

#include "exit_codes.h"
#include "link/hid_backend.h"

namespace cli {

struct DoctorReport {
  QStringList lines;  // the last one the verdict and its fix
  ExitCode code = ExitCode::success;
};

// Everything a user with a new programmer needs to know to get it working: each node with the
// programmer's USB IDs, whether it opens and why not, the udev rule, the seat, hidapi's
// version. Success when a programmer can be used.
[[nodiscard]] DoctorReport diagnose(hidlink::HidBackend& backend);

}  // namespace cli
