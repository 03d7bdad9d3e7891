// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>

#include "chip/report_channel.h"
#include "hid_backend.h"

namespace hidlink {

// A chip operation's open programmer on a HID connection. hidapi hands back an input report
// without its ID byte; the answer goes to bytes 1-64 so it keeps the report's own numbering.
// Opening discards whatever input the device still holds from before.
class HidReportChannel : public chip::ReportChannel {
 public:
  // A null connection is a device that failed to open: every exchange answers nothing.
  explicit HidReportChannel(std::unique_ptr<HidConnection> connection);

  int exchange(chip::ProgrammerReport& report, std::chrono::milliseconds answerTimeout) override;

 private:
  void discardStaleInput();

  std::unique_ptr<HidConnection> connection_;
};

}  // namespace hidlink
