// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gang_run.h"

#include <thread>

#include "link/operation_open.h"
#include "programmers.h"

namespace cli {

// Adds one entry to outcomes and one to channels for each device, so the same index means the same
// programmer in both. A failed open adds a null channel to keep them in step, and the loop goes on
// to the next device.
OpenedProgrammers openProgrammers(const std::vector<hidlink::HidDeviceInfo>& chosen,
                                  const RunProgrammers& programmers, CaptureWriter* capture,
                                  const TracedChannel::TraceSink& trace) {
  OpenedProgrammers opened;
  for (const auto& info : chosen) {
    // This reference holds only until the next emplace_back(), which may move the vector's
    // elements.
    ProgrammerOutcome& outcome =
        opened.outcomes.emplace_back(ProgrammerOutcome{info, programmerName(info), {}});
    hidlink::OperationOpen open = hidlink::openForOperation(
        *programmers.backend, info.path, [&](std::unique_ptr<chip::ReportChannel> device) {
          if (programmers.replay) device = programmers.replay->channel(info.path);
          // Wrapped after the replay has been put in place, so a capture records the replay's
          // answers too.
          if (capture) device = capture->record(info, std::move(device));
          return device;
        });
    if (!open.channel) {
      const RunProblem problem = unopenedProblem(open, *programmers.backend, info);
      outcome.result.code = problem.code;
      outcome.result.error = problem.message;
      opened.channels.push_back(nullptr);
      continue;
    }
    opened.channels.push_back(
        std::make_unique<TracedChannel>(std::move(open.channel), outcome.name, trace));
  }
  return opened;
}

void runOnEach(OpenedProgrammers& opened, const ProgrammerJob& job, Console& console) {
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < opened.channels.size(); ++i) {
    if (!opened.channels[i]) continue;
    // Fetched on the calling thread, before the worker starts.
    ProgressSink& progress = console.task(opened.outcomes[i].name);
    // The index is captured by value because the loop changes it while earlier threads run.
    threads.emplace_back([&opened, &job, &progress, i] {
      ProgrammerOutcome& outcome = opened.outcomes[i];
      outcome.result = job(*opened.channels[i], outcome, progress);
    });
  }
  // The threads hold references to opened and job, so all must end before this function returns;
  // progress is closed only after the last has finished.
  for (std::thread& thread : threads) thread.join();
  console.endProgress();
}

}  // namespace cli
