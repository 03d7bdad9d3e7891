// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>
#include <optional>

#include "chip/report_channel.h"
#include "hid_backend.h"
#include "programmer_lock.h"

namespace hidlink {

// A programmer opened for one operation, its lock held until the channel closes.
class HeldChannel : public chip::ReportChannel {
 public:
  HeldChannel(ProgrammerLock lock, std::unique_ptr<chip::ReportChannel> inner);

  int exchange(chip::ProgrammerReport& report, std::chrono::milliseconds answerTimeout) override;

 private:
  ProgrammerLock lock_;
  std::unique_ptr<chip::ReportChannel> inner_;  // closed before the lock goes
};

// Locks the programmer's device node at `path` when the backend's devices are shared with other
// processes. Nothing to lock otherwise: the outcome is `taken`.
[[nodiscard]] ProgrammerLock lockForOperation(const HidBackend& backend, const std::string& path);

}  // namespace hidlink
