// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

#include "doctor/udev_rule.h"
#include "link/hid_backend.h"

namespace cli {

// The programmers' nodes by what opening them gave.
struct DoctorFindings {
  QStringList usable;
  QStringList denied;
  QStringList failed;
  int otherUsage = 0;  // nodes on the programmer's USB IDs that are not the programmer
};

// The last line of doctor: what stands in the way, and the fix as commands to run where there
// are such.
// One device's first line: its path, usage page and usage, and whether it is the programmer.
[[nodiscard]] QString deviceLine(const hidlink::HidDeviceInfo& info, bool programmer);

[[nodiscard]] QString doctorVerdict(const DoctorFindings& findings, const UdevRule& rule,
                                    bool atSeat);

}  // namespace cli
