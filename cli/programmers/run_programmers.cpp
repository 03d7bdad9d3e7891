// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "programmers/run_programmers.h"

#include "link/system_hid_backend.h"
#include "options/command_table.h"

namespace cli {

namespace {

// Chooses where a run's programmers come from: a recorded capture, simulated ones or the system's
// HID devices. Whichever it is, RunProgrammers holds the owner of the backend next to a plain
// pointer to it, so the pointer is good only while that owner lives. A capture or simulation that
// cannot be set up comes back as a RunProblem.
std::variant<RunProgrammers, RunProblem> replayed(const QString& capture) {
  auto loaded = ReplayRig::load(capture);
  if (auto* error = std::get_if<QString>(&loaded))
    return RunProblem{ExitCode::fileError, std::move(*error)};
  RunProgrammers programmers;
  programmers.replay = std::get<std::unique_ptr<ReplayRig>>(std::move(loaded));
  programmers.backend = &programmers.replay->backend();
  return programmers;
}

std::variant<RunProgrammers, RunProblem> simulated(const Options& options) {
  // a0 is bit 0 and a1 is bit 1: a1 alone gives 2, both give 3.
  const std::uint8_t pins = (options.a0 ? 1 : 0) | (options.a1 ? 2 : 0);
  // Listing and the doctor name the programmers; they leave the chip files alone.
  const chip::ChipType* type = needsChip(options.command) ? options.chip : nullptr;
  auto rig = SimRig::create(options.programmers.sims, type, pins);
  if (auto* failure = std::get_if<SimRig::Failure>(&rig))
    return RunProblem{failure->code, std::move(failure->message)};
  RunProgrammers programmers;
  programmers.rig = std::get<std::unique_ptr<SimRig>>(std::move(rig));
  programmers.backend = &programmers.rig->backend();
  return programmers;
}

}  // namespace

// The order decides: a replay file is used even if a simulated programmer was also given, and a
// bad simulation argument is reported before any rig is created. The system backend is made only
// when machines() is true.
std::variant<RunProgrammers, RunProblem> setUpProgrammers(const Options& options) {
  const ProgrammerChoice& choice = options.programmers;
  if (!choice.replayFile.isEmpty()) return replayed(choice.replayFile);
  if (choice.badSim) return RunProblem{ExitCode::usage, *choice.badSim};
  if (!choice.machines()) return simulated(options);
  RunProgrammers programmers;
  programmers.hidapi = hidlink::makeSystemHidBackend();
  programmers.backend = programmers.hidapi.get();
  return programmers;
}

}  // namespace cli
