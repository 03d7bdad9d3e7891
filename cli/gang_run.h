// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "capture_writer.h"
#include "chip_jobs.h"
#include "console.h"
#include "result_output.h"
#include "run_programmers.h"
#include "traced_channel.h"

namespace cli {

// The programmers of a run, each opened for it: its lock held until its channel closes.
struct OpenedProgrammers {
  std::vector<ProgrammerOutcome> outcomes;  // in the order chosen; why where the open failed
  std::vector<std::unique_ptr<TracedChannel>> channels;  // null where the open failed
};

// Opens every programmer chosen, one after another; a replay answers in place of the device,
// and a capture records each channel.
[[nodiscard]] OpenedProgrammers openProgrammers(const std::vector<hidlink::HidDeviceInfo>& chosen,
                                                const RunProgrammers& programmers,
                                                CaptureWriter* capture,
                                                const TracedChannel::TraceSink& trace);

using ProgrammerJob =
    std::function<JobResult(TracedChannel& channel, const ProgrammerOutcome&, ProgressSink&)>;

// Runs the job on each opened programmer in a thread of its own; each thread uses only its
// own channel and its own outcome.
void runOnEach(OpenedProgrammers& opened, const ProgrammerJob& job, Console& console);

}  // namespace cli
