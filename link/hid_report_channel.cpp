// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "hid_report_channel.h"

#include <span>

namespace hidlink {

namespace {
// hidraw keeps at most this many unread reports per reader; a device that keeps sending more
// than that cannot hold an operation at its start.
constexpr int staleReportsAtMost = 64;
}  // namespace

HidReportChannel::HidReportChannel(std::unique_ptr<HidConnection> connection)
    : connection_(std::move(connection)) {
  if (connection_) discardStaleInput();
}

// An answer that came after its operation stopped waiting is still queued in the device;
// read now, it would pass for the answer to this operation's first request.
void HidReportChannel::discardStaleInput() {
  chip::ProgrammerReport discarded{};
  const auto payload = std::span(discarded).subspan(1);
  for (int reports = 0; reports < staleReportsAtMost; ++reports)
    if (connection_->read(payload, std::chrono::milliseconds{0}) <= 0) return;
}

int HidReportChannel::exchange(chip::ProgrammerReport& report,
                               std::chrono::milliseconds answerTimeout) {
  if (!connection_) return 0;
  if (connection_->write(report) != static_cast<int>(report.size())) return 0;
  const auto payload = std::span(report).subspan(1);
  const int read = connection_->read(payload, answerTimeout);
  // A timeout and an error are no answer, and so is a report cut short: the bytes it did not
  // carry would still be the request's, judged as if the programmer had sent them.
  return read == static_cast<int>(payload.size()) ? read : 0;
}

}  // namespace hidlink
