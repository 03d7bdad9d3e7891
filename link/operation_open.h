// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "chip/report_channel.h"
#include "hid_backend.h"

namespace hidlink {

// A programmer opened for one operation, as both front ends take it: locked against other
// processes, opened, and wrapped in a channel that holds the lock until it closes.
struct OperationOpen {
  enum class Outcome { opened, busy, lockFailed, openFailed };
  Outcome outcome = Outcome::openFailed;
  std::unique_ptr<chip::ReportChannel> channel;  // only when opened
  QString lockProblem;                           // lockFailed: the file and the system's reason
};

// What a front end puts between the device and the lock (a replay's answers, a capture).
using ChannelLayers = std::function<std::unique_ptr<chip::ReportChannel>(
    std::unique_ptr<chip::ReportChannel> device)>;

// Unlocked, another program's requests could interleave with ours: a lock that cannot be
// taken opens nothing.
[[nodiscard]] OperationOpen openForOperation(HidBackend& backend, const std::string& path,
                                             const ChannelLayers& layers = {});

}  // namespace hidlink
