// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <optional>
#include <variant>
#include <vector>

#include "chip/programmer_report.h"
#include "link/hid_backend.h"

namespace cli {

// A capture: what one run of pelnovo-cli said to its programmers and heard back, with what the
// run was and what it gave, so that it replays as a test. Plain text, so that a user can read
// what is sent before sending it:
//
//   # pelnovo-cli capture 1
//   # name: value              the header: what was run, on what, and what it gave
//   # serial: N NUMBER         a serial number programmer N stamped, in the order it did
//   SECONDS N > HEX            the request sent to programmer N (65 bytes, byte 0 the report ID)
//   SECONDS N < HEX            its answer, or "none" when no answer came
inline constexpr int captureVersion = 1;
inline constexpr const char* captureMagic = "# pelnovo-cli capture ";

struct CapturedExchange {
  int programmer = 0;
  chip::ProgrammerReport request{};
  std::optional<chip::ProgrammerReport> answer;  // none: no answer came
};

struct Capture {
  QString program;                                    // name and version that made it
  QStringList arguments;                              // the command to replay, FILE by name only
  std::vector<hidlink::HidDeviceInfo> programmers;    // numbered from 0 in this order
  QString file;                                       // FILE as the arguments name it ("-")
  std::optional<QByteArray> input;                    // the image FILE held
  std::optional<int> exitCode;                        // none while the run had not ended
  QStringList output;                                 // standard output's lines
  QString readSha256;                                 // a read's saved FILE, hex
  std::map<int, std::vector<std::uint64_t>> serials;  // per programmer, the numbers it stamped
  std::vector<CapturedExchange> exchanges;
};

// The capture in `text`, or why it is not one (naming the line).
[[nodiscard]] std::variant<Capture, QString> parseCapture(const QByteArray& text);

// The header lines, each ending in a line feed.
[[nodiscard]] QByteArray captureHeader(const Capture& capture);

// One serial number line: `programmer` stamped `number`.
[[nodiscard]] QByteArray serialLine(int programmer, std::uint64_t number);

// One exchange line: ">" for a request, "<" for an answer (`answered` false: "none").
[[nodiscard]] QByteArray exchangeLine(double seconds, int programmer, char direction,
                                      const chip::ProgrammerReport& report, bool answered);

}  // namespace cli
