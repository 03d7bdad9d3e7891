// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <vector>

#include "console.h"
#include "options.h"
#include "production.h"
#include "result_output.h"

namespace cli {

// What each programmer's job came to, as lines for the user: its error, what it changed, its
// summary and result; with several programmers a closing table, and the production tally.
void reportOutcomes(Console& console, const Options& options,
                    const std::vector<ProgrammerOutcome>& outcomes, const Production* production);

}  // namespace cli
