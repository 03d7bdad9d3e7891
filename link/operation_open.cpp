// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "operation_open.h"

#include <utility>

#include "held_channel.h"
#include "hid_report_channel.h"

namespace hidlink {

// Takes the lock first, opens the device second and wraps the channel last, so nothing is sent to
// the device before the lock is held. The lock is a local until the end: when the open fails,
// returning lets it go and the programmer is free for another try.
OperationOpen openForOperation(HidBackend& backend, const std::string& path,
                               const ChannelLayers& layers) {
  ProgrammerLock lock = lockForOperation(backend, path);
  if (lock.busy()) return {OperationOpen::Outcome::busy, nullptr, {}};
  if (lock.outcome() == ProgrammerLock::Outcome::failed)
    return {OperationOpen::Outcome::lockFailed, nullptr, lock.problem()};
  auto connection = backend.open(path);
  if (!connection) return {OperationOpen::Outcome::openFailed, nullptr, {}};
  std::unique_ptr<chip::ReportChannel> device =
      std::make_unique<HidReportChannel>(std::move(connection));
  // The default layers are an empty function, and calling one would throw.
  if (layers) device = layers(std::move(device));
  return {OperationOpen::Outcome::opened,
          std::make_unique<HeldChannel>(std::move(lock), std::move(device)),
          {}};
}

}  // namespace hidlink
