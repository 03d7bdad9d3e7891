// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <optional>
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

// What --programmer puts in place of the machine's programmers, parsed once for the whole run.
struct ProgrammerChoice {
  std::vector<SimSetup> sims;  // virtual programmers, in the order given
  // Why a sim: given is no setup: a usage error told when the run sets up its programmers, so
  // that a capture of the run records it.
  std::optional<QString> badSim;
  QString replayFile;  // replay:FILE's capture; empty when none is replayed

  [[nodiscard]] bool machines() const { return sims.empty() && !badSim && replayFile.isEmpty(); }
};

// The programmers every --programmer names, or why the line is refused.
[[nodiscard]] std::variant<ProgrammerChoice, QString> parseProgrammerChoice(
    const QStringList& given);

}  // namespace cli
