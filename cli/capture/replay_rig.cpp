// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "capture/replay_rig.h"

#include <QCoreApplication>
#include <algorithm>
#include <stdexcept>

#include "image/file_messages.h"

namespace cli {

namespace {

// Replays a parsed capture as if its programmers were attached. The rig owns the capture; its
// Backend lists the recorded devices and opens idle connections to them, while channel() gives out
// a ReplayChannel holding one programmer's exchanges. Every request must equal the next recorded
// one, or a std::runtime_error ends the exchange. A device's path links these parts, since
// number() turns it into the programmer number the capture uses.
QString hexByte(std::uint8_t value) {
  return QStringLiteral("0x") + QString::number(value, 16).rightJustified(2, '0').toUpper();
}

class ReplayChannel : public chip::ReportChannel {
 public:
  explicit ReplayChannel(std::vector<CapturedExchange> recorded) : recorded_(std::move(recorded)) {}

  // The timeout is ignored, so a recorded silence returns at once instead of being waited out.
  int exchange(chip::ProgrammerReport& report, std::chrono::milliseconds) override {
    if (next_ >= recorded_.size())
      stop(QCoreApplication::translate("pelnovo-cli", "the capture ends before this exchange"));
    const CapturedExchange& expected = recorded_[next_];
    // Both sides are the same report type and so equally long; reaching the end of one means all
    // bytes matched.
    const auto differing = std::ranges::mismatch(report, expected.request);
    if (differing.in1 != report.end()) {
      const auto at = differing.in1 - report.begin();
      stop(QCoreApplication::translate("pelnovo-cli",
                                       "the request differs from the capture at byte %1: %2 "
                                       "sent, %3 recorded")
               .arg(at)
               .arg(hexByte(*differing.in1), hexByte(*differing.in2)));
    }
    ++next_;
    // The report still holds the request here, and the cursor has already moved on, so a retry is
    // checked against the next recorded exchange.
    if (!expected.answer) return 0;
    // Byte 0, the report ID, stays as the caller set it and is not counted: a 65-byte report
    // returns 64.
    std::copy(expected.answer->begin() + 1, expected.answer->end(), report.begin() + 1);
    return static_cast<int>(report.size()) - 1;
  }

 private:
  [[noreturn]] static void stop(const QString& why) {
    throw std::runtime_error(why.toLocal8Bit().toStdString());
  }

  std::vector<CapturedExchange> recorded_;
  std::size_t next_ = 0;
};

// A connection that is never used to exchange: the replay answers through its own channel.
class IdleConnection : public hidlink::HidConnection {
 public:
  int write(std::span<const std::uint8_t>) override { return -1; }
  int read(std::span<std::uint8_t>, std::chrono::milliseconds) override { return -1; }
};

}  // namespace

class ReplayRig::Backend : public hidlink::HidBackend {
 public:
  explicit Backend(const std::vector<hidlink::HidDeviceInfo>& listed) : listed_(listed) {}

  std::vector<hidlink::HidDeviceInfo> enumerate() override { return listed_; }
  std::unique_ptr<hidlink::HidConnection> open(const std::string& path) override {
    const bool known = std::ranges::any_of(listed_, [&](const auto& i) { return i.path == path; });
    return known ? std::make_unique<IdleConnection>() : nullptr;
  }
  void setChangeHandler(std::function<void()>) override {}
  [[nodiscard]] bool accessDenied(const std::string&) const override { return false; }

 private:
  std::vector<hidlink::HidDeviceInfo> listed_;
};

// The backend copies its list from capture_, not from the moved-from parameter, so capture_ must
// stay declared before backend_.
ReplayRig::ReplayRig(Capture capture)
    : capture_(std::move(capture)), backend_(std::make_unique<Backend>(capture_.programmers)) {}

// Defined here because unique_ptr can delete Backend only where the class is complete.
ReplayRig::~ReplayRig() = default;

std::variant<std::unique_ptr<ReplayRig>, QString> ReplayRig::load(const QString& path) {
  auto text = readInputFile(path);
  if (const auto* error = std::get_if<QString>(&text)) return *error;
  auto parsed = parseCapture(std::get<QByteArray>(text));
  if (const auto* error = std::get_if<QString>(&parsed))
    return path + QStringLiteral(": ") + *error;
  // The constructor is private, which rules out make_unique.
  return std::unique_ptr<ReplayRig>(new ReplayRig(std::get<Capture>(std::move(parsed))));
}

hidlink::HidBackend& ReplayRig::backend() { return *backend_; }

// An unlisted path gives the number of programmers, one past the last valid number, rather than an
// error.
int ReplayRig::number(const std::string& path) const {
  const auto found = std::ranges::find(capture_.programmers, path, &hidlink::HidDeviceInfo::path);
  return static_cast<int>(found - capture_.programmers.begin());
}

// The exchanges are copied in recorded order, so a channel does not depend on the rig's lifetime
// and each new one starts again at the first exchange.
std::unique_ptr<chip::ReportChannel> ReplayRig::channel(const std::string& path) const {
  const int programmer = number(path);
  std::vector<CapturedExchange> own;
  for (const auto& exchange : capture_.exchanges)
    if (exchange.programmer == programmer) own.push_back(exchange);
  return std::make_unique<ReplayChannel>(std::move(own));
}

std::vector<std::uint64_t> ReplayRig::serials(const std::string& path) const {
  const auto found = capture_.serials.find(number(path));
  return found == capture_.serials.end() ? std::vector<std::uint64_t>{} : found->second;
}

}  // namespace cli
