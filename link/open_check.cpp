// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "open_check.h"

namespace hidlink {

OpenProblem openProblem(HidBackend& backend, const HidDeviceInfo& info) {
  if (backend.open(info.path)) return OpenProblem::none;
  return backend.accessDenied(info.path) ? OpenProblem::noAccess : OpenProblem::cannotOpen;
}

}  // namespace hidlink
