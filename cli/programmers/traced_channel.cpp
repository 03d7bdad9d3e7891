// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "traced_channel.h"

#include <QByteArray>
#include <QElapsedTimer>

namespace cli {

namespace {

// Time stamps count from the first use, so that lines of several programmers line up.
double secondsSinceStart() {
  // Initialised once, even when several threads arrive together, and shared by all channels. The
  // steady clock keeps the stamps from going backwards when the system time is changed.
  static const auto start = std::chrono::steady_clock::now();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

TracedChannel::TracedChannel(std::unique_ptr<chip::ReportChannel> inner, QString name,
                             TraceSink sink)
    : inner_(std::move(inner)), name_(std::move(name)), sink_(std::move(sink)) {
  // Starts the clock when the channel is made rather than at its first exchange.
  if (sink_) (void)secondsSinceStart();
}

// The same buffer carries the request out and the answer back, so the request has to be traced
// before the inner exchange. The counter goes up after both lines, which gives them the same
// number; an exchange that throws is not counted.
int TracedChannel::exchange(chip::ProgrammerReport& report,
                            std::chrono::milliseconds answerTimeout) {
  if (sink_) trace(">", report, static_cast<int>(report.size()));
  const int bytes = inner_->exchange(report, answerTimeout);
  if (sink_) trace("<", report, bytes);
  ++exchanges_;
  return bytes;
}

void TracedChannel::trace(const char* direction, const chip::ProgrammerReport& report,
                          int bytes) const {
  const QString time = QString::number(secondsSinceStart(), 'f', 6);
  const QString head =
      QStringLiteral("%1 %2 #%3 %4 ").arg(time, name_).arg(exchanges_).arg(direction);
  // A result of 0 or less means there is no answer to show. Otherwise the whole report is dumped,
  // whatever the byte count.
  if (bytes <= 0) {
    sink_(head + QStringLiteral("(no answer)"));
    return;
  }
  const QByteArray raw(reinterpret_cast<const char*>(report.data()),
                       static_cast<qsizetype>(report.size()));
  sink_(head + QString::fromLatin1(raw.toHex(' ').toUpper()));
}

}  // namespace cli
