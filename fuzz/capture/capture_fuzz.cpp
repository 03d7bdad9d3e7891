// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The capture reader on arbitrary bytes: a capture is a file users send in, so whatever it
// holds must neither crash the reader nor replay as something other than it reads. What the
// reader accepts, written out again, reads back to the same capture.

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <variant>

#include "cli/capture/capture_format.h"
#include "support/fuzz_check.h"

namespace {

QByteArray written(const cli::Capture& capture) {
  QByteArray text = cli::captureHeader(capture);
  for (const cli::CapturedExchange& exchange : capture.exchanges) {
    text += cli::exchangeLine(0, exchange.programmer, '>', exchange.request, true);
    text +=
        cli::exchangeLine(0, exchange.programmer, '<', exchange.answer.value_or(exchange.request),
                          exchange.answer.has_value());
  }
  return text;
}

bool sameExchanges(const cli::Capture& a, const cli::Capture& b) {
  if (a.exchanges.size() != b.exchanges.size()) return false;
  for (std::size_t i = 0; i < a.exchanges.size(); ++i) {
    const auto& x = a.exchanges[i];
    const auto& y = b.exchanges[i];
    if (x.programmer != y.programmer || x.request != y.request || x.answer != y.answer)
      return false;
  }
  return true;
}

// An output line ending in a carriage return loses it on reading, as every line does.
bool outputSurvivesWriting(const cli::Capture& capture) {
  for (const QString& line : capture.output)
    if (line.endsWith(QLatin1Char('\r'))) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto parsed = cli::parseCapture(
      QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
  const auto* capture = std::get_if<cli::Capture>(&parsed);
  if (!capture) return 0;
  // Text read from invalid UTF-8 settles on its first reading; compare from there.
  const auto once = cli::parseCapture(written(*capture));
  const auto* first = std::get_if<cli::Capture>(&once);
  FUZZ_CHECK(first != nullptr);
  const auto twice = cli::parseCapture(written(*first));
  const auto* second = std::get_if<cli::Capture>(&twice);
  FUZZ_CHECK(second != nullptr);
  FUZZ_CHECK(sameExchanges(*capture, *first));
  FUZZ_CHECK(first->programmers == second->programmers);
  FUZZ_CHECK(first->arguments == second->arguments);
  FUZZ_CHECK(first->program == second->program && first->file == second->file);
  FUZZ_CHECK(first->input == second->input && first->exitCode == second->exitCode);
  FUZZ_CHECK(first->readSha256 == second->readSha256 && first->serials == second->serials);
  FUZZ_CHECK(!outputSurvivesWriting(*first) || first->output == second->output);
  return 0;
}
