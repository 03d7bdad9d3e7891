// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <chrono>
#include <functional>
#include <memory>

#include "chip/report_channel.h"

namespace cli {

// A programmer's channel that numbers its exchanges (from 0, as the virtual programmer's
// faults count them) and, when tracing, tells every report sent and received.
class TracedChannel : public chip::ReportChannel {
 public:
  using TraceSink = std::function<void(const QString& line)>;

  // Without a sink nothing is traced.
  TracedChannel(std::unique_ptr<chip::ReportChannel> inner, QString name, TraceSink sink);

  int exchange(chip::ProgrammerReport& report, std::chrono::milliseconds answerTimeout) override;

  // Exchanges so far; the last one's number is exchanges() - 1.
  [[nodiscard]] std::size_t exchanges() const { return exchanges_; }

 private:
  void trace(const char* direction, const chip::ProgrammerReport& report, int bytes) const;

  std::unique_ptr<chip::ReportChannel> inner_;
  QString name_;
  TraceSink sink_;
  std::size_t exchanges_ = 0;
};

}  // namespace cli
