// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "held_channel.h"

namespace hidlink {

// Takes over both arguments; `inner` must not be null, since exchange() calls it unchecked.
HeldChannel::HeldChannel(ProgrammerLock lock, std::unique_ptr<chip::ReportChannel> inner)
    : lock_(std::move(lock)), inner_(std::move(inner)) {}

int HeldChannel::exchange(chip::ProgrammerReport& report, std::chrono::milliseconds answerTimeout) {
  return inner_->exchange(report, answerTimeout);
}

// With an unshared backend `path` is ignored, so it need not name a real file there.
ProgrammerLock lockForOperation(const HidBackend& backend, const std::string& path) {
  if (!backend.sharedWithOtherProcesses()) return ProgrammerLock::unshared();
  return ProgrammerLock::onFile(QString::fromStdString(path));
}

}  // namespace hidlink
