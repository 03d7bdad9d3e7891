// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>

#include "programmer_report.h"

namespace chip {

// One operation's open programmer. Destroying it closes the device.
class ReportChannel {
 public:
  virtual ~ReportChannel() = default;

  // Sends the request in `report` and reads the answer into the same buffer, payload at bytes
  // 1-64. Returns the bytes read; 0 means no answer: a timeout, an error, or a device that
  // never opened.
  [[nodiscard]] virtual int exchange(ProgrammerReport& report,
                                     std::chrono::milliseconds answerTimeout) = 0;
};

}  // namespace chip
