// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "exit_codes.h"

namespace cli {

// Flushes standard output and error and tells whether every write to them went through: a
// result that never reached its reader (a full disk, a closed pipe) is a file error, said on
// standard error while it still works. Returns the exit code to use.
[[nodiscard]] ExitCode checkedOutput(ExitCode code);

}  // namespace cli
