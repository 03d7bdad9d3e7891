// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <algorithm>

namespace cli {

// The process's exit status. Ordered so that, across several programmers, the highest is the
// worst outcome.
enum class ExitCode : int {
  success = 0,
  differs = 1,       // the chip differs from the file, is not blank, or the checksums differ
  usage = 2,         // a bad command line
  fileError = 3,     // a file cannot be read, parsed, written, or does not fit the chip
  noProgrammer = 4,  // none found, cannot open, or several without --device
  deviceError = 5,   // no answer, a bad answer, a page not confirmed
};

// Why a run stops, and the exit code it ends with.
struct RunProblem {
  ExitCode code = ExitCode::fileError;
  QString message;
};

[[nodiscard]] inline ExitCode worst(ExitCode a, ExitCode b) { return std::max(a, b); }

}  // namespace cli
