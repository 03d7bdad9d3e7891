// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>

#include "chip/report_channel.h"
#include "sim/virtual_programmer.h"

// Hands requests straight to the programmer and adds up how long the real one would take:
// timed in the model's own clock, a figure stays stable on a busy machine.
class ModelClockChannel : public chip::ReportChannel {
 public:
  explicit ModelClockChannel(sim::VirtualProgrammer& programmer) : programmer_(programmer) {}

  int exchange(chip::ProgrammerReport& report, std::chrono::milliseconds) override {
    const sim::Outcome outcome = programmer_.exchange(report);
    elapsed += outcome.latency;
    if (outcome.delivery != sim::Delivery::Answer) return 0;
    report = outcome.answer;
    return static_cast<int>(report.size() - 1);
  }

  std::chrono::microseconds elapsed{0};

 private:
  sim::VirtualProgrammer& programmer_;
};
