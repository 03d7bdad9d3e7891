// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>

#include "chip_jobs.h"
#include "exit_codes.h"
#include "options.h"
#include "replay_rig.h"

namespace cli {

// Why a read's FILE is refused before the chip is read: anything there but a regular file.
[[nodiscard]] std::optional<RunProblem> readFileProblem(const Options& options);

// The image read, checked against what a replayed capture recorded, then saved to FILE; a
// failure of either becomes the read's result.
void finishRead(const Options& options, const ReplayRig* replay, JobResult& result);

}  // namespace cli
