#include "hid_report_channel.h"

#include <span>

namespace hidlink {

HidReportChannel::HidReportChannel(std::unique_ptr<HidConnection> connection)
    : connection_(std::move(connection)) {}

int HidReportChannel::exchange(chip::ProgrammerReport& report,
                               std::chrono::milliseconds answerTimeout) {
  if (!connection_) return 0;
  if (connection_->write(report) != static_cast<int>(report.size())) return 0;
  const int read = connection_->read(std::span(report).subspan(1), answerTimeout);
  return read > 0 ? read : 0;  // a timeout and an error are both no answer
}

}  // namespace hidlink
