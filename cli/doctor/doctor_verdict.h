// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

#include "doctor/udev_rule.h"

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
[[nodiscard]] QString doctorVerdict(const DoctorFindings& findings, const UdevRule& rule,
                                    bool atSeat);

}  // namespace cli
