// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <variant>
#include <vector>

#include "sim/virtual_programmer.h"

namespace cli {

// A virtual programmer as the command line names it: sim:FILE[,OPTION...].
struct SimSetup {
  QString text;  // as given, the programmer's name in output
  QString path;  // the chip's contents
  std::vector<sim::Fault> faults;
  bool realPace = false;
};

// The setup, or why it is not one.
[[nodiscard]] std::variant<SimSetup, QString> parseSimSetup(const QString& text);

}  // namespace cli
