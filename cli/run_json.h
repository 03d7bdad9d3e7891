// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QJsonArray>
#include <QString>
#include <vector>

#include "exit_codes.h"
#include "options.h"
#include "result_output.h"

namespace cli {

// The one JSON document --json promises for a run: the command, its exit code and first
// error, and each programmer (as listed, or with its job's outcome).
[[nodiscard]] QString runJson(const Options& options, ExitCode code, const QString& error,
                              const QJsonArray& listed,
                              const std::vector<ProgrammerOutcome>& outcomes);

// The same document for a command line that runs nothing: its text or its refusal.
[[nodiscard]] QString refusalJson(const ParsedCommandLine& parsed);

}  // namespace cli
