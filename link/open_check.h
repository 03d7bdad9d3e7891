// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "hid_backend.h"

namespace hidlink {

// Why a programmer at hand cannot be opened; each front end says it in its own words.
enum class OpenProblem {
  none,        // it opens
  noAccess,    // the node exists but this user may not read and write it: the udev rule
  cannotOpen,  // anything else (gone meanwhile, held exclusively, a driver fault)
};

// The udev rule that gives the user at the seat access to the programmer.
inline constexpr char programmerRuleFile[] = "70-pelnovo-programmer.rules";

// Opens the device and closes it again at once.
[[nodiscard]] OpenProblem openProblem(HidBackend& backend, const HidDeviceInfo& info);

}  // namespace hidlink
