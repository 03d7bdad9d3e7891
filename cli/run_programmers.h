// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>
#include <variant>

#include "exit_codes.h"
#include "link/hid_backend.h"
#include "options.h"
#include "replay_rig.h"
#include "sim_rig.h"

namespace cli {

// The programmers a run talks to: the machine's through hidapi, virtual ones, or the ones a
// capture recorded. Chip files of virtual ones are written back by the rig.
struct RunProgrammers {
  std::unique_ptr<SimRig> rig;
  std::unique_ptr<ReplayRig> replay;
  std::unique_ptr<hidlink::HidBackend> hidapi;
  hidlink::HidBackend* backend = nullptr;
};

// The backend --programmer chose, or why it cannot be set up.
[[nodiscard]] std::variant<RunProgrammers, RunProblem> setUpProgrammers(const Options& options);

}  // namespace cli
