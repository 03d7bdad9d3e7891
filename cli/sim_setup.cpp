// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim_setup.h"

#include <QCoreApplication>
#include <array>
#include <optional>

namespace cli {

namespace {

struct FaultName {
  const char* name;
  sim::FaultKind kind;
};

// The fault words that may carry an exchange number after '@'. garble is not among them because it
// takes a seed and a rate, which parseGarble reads.
constexpr std::array<FaultName, 8> faultNames{{
    {"no-answer", sim::FaultKind::NoAnswer},
    {"bad-markers", sim::FaultKind::WrongMarkers},
    {"bad-copies", sim::FaultKind::DifferingCopies},
    {"bad-status", sim::FaultKind::BadStatus},
    {"unplug", sim::FaultKind::Unplug},
    {"hang", sim::FaultKind::NeverAnswers},
    {"lose-write", sim::FaultKind::LosesWrite},
    {"write-protect", sim::FaultKind::WriteProtected},
}};

// garble=SEED[:N]: about one read answer in N (default 8) has a data byte flipped.
std::optional<sim::Fault> parseGarble(const QString& option) {
  // "garble=7:4" gives the parts 7 and 4: seed 7, one answer in 4.
  const QStringList parts = option.mid(QStringLiteral("garble=").size()).split(':');
  bool seedOk = false;
  // True from the start only when no N was given, so the fault keeps its default rate; otherwise
  // the conversion of N decides.
  bool oneInOk = parts.size() == 1;
  sim::Fault fault;
  fault.kind = sim::FaultKind::GarbledRead;
  fault.seed = parts[0].toULongLong(&seedOk);
  if (parts.size() == 2) fault.oneIn = parts[1].toULongLong(&oneInOk);
  // An N of 0 is refused like text that is no number, and so is an empty one, as in "garble=7:".
  if (!seedOk || !oneInOk || parts.size() > 2 || fault.oneIn == 0) return std::nullopt;
  return fault;
}

// Reads NAME or NAME@EXCHANGE: "unplug@3" becomes an Unplug fault with atExchange 3, while plain
// "unplug" keeps the default atExchange of sim::Fault. Nothing comes back for an unknown name, a
// second '@' or a bad number, and parseSimSetup then reports the whole option as unknown.
std::optional<sim::Fault> parseFault(const QString& option) {
  if (option.startsWith(QLatin1String("garble="))) return parseGarble(option);
  const QStringList parts = option.split('@');
  if (parts.size() > 2) return std::nullopt;
  const auto found = std::ranges::find_if(
      faultNames, [&](const FaultName& f) { return parts[0] == QLatin1String(f.name); });
  if (found == faultNames.end()) return std::nullopt;
  sim::Fault fault;
  fault.kind = found->kind;
  if (parts.size() == 2) {
    bool ok = false;
    const qulonglong exchange = parts[1].toULongLong(&ok);
    if (!ok) return std::nullopt;
    fault.atExchange = static_cast<std::size_t>(exchange);
  }
  return fault;
}

}  // namespace

std::variant<SimSetup, QString> parseSimSetup(const QString& text) {
  const QString prefix = QStringLiteral("sim:");
  if (!text.startsWith(prefix))
    return QCoreApplication::translate("pelnovo-cli", "Unknown programmer: %1 (only sim:FILE)")
        .arg(text);
  // The first part is the file and the rest are options, so a file name cannot contain a comma.
  // "sim:a.bin,hang@2,pace=real" gives the path a.bin, one fault and real pace.
  const QStringList parts = text.mid(prefix.size()).split(',');
  SimSetup setup{.text = text, .path = parts[0], .faults = {}, .realPace = false};
  if (setup.path.isEmpty())
    return QCoreApplication::translate("pelnovo-cli", "%1: no FILE").arg(text);
  // Options apply from left to right: faults add up in the order given, while a later pace
  // replaces an earlier one.
  for (const QString& option : parts.mid(1)) {
    if (option == QLatin1String("pace=real")) {
      setup.realPace = true;
    } else if (option == QLatin1String("pace=none")) {
      setup.realPace = false;
    } else if (const auto fault = parseFault(option)) {
      setup.faults.push_back(*fault);
    } else {
      return QCoreApplication::translate("pelnovo-cli", "%1: unknown option %2").arg(text, option);
    }
  }
  return setup;
}

std::variant<ProgrammerChoice, QString> parseProgrammerChoice(const QStringList& given) {
  const QString replay = QStringLiteral("replay:");
  // Every prefix is checked before anything is parsed, so an unknown kind of programmer is refused
  // first, wherever it stands in the list.
  for (const QString& programmer : given)
    if (!programmer.startsWith(QLatin1String("sim:")) && !programmer.startsWith(replay))
      return QCoreApplication::translate("pelnovo-cli",
                                         "Unknown programmer: %1 (sim:FILE or replay:FILE)")
          .arg(programmer);
  ProgrammerChoice choice;
  for (const QString& programmer : given) {
    if (programmer.startsWith(replay)) {
      // The count covers all the programmers given, so a second replay: is refused just as a sim:
      // beside it is.
      if (given.size() > 1)
        return QCoreApplication::translate("pelnovo-cli",
                                           "replay:FILE stands alone: one capture holds every "
                                           "programmer of its run.");
      choice.replayFile = programmer.mid(replay.size());
      continue;
    }
    // A bad sim: does not end the parsing or fail the call: the first problem is kept in badSim,
    // later ones are dropped, and good setups are still collected.
    auto parsed = parseSimSetup(programmer);
    if (auto* setup = std::get_if<SimSetup>(&parsed))
      choice.sims.push_back(std::move(*setup));
    else if (!choice.badSim)
      choice.badSim = std::get<QString>(std::move(parsed));
  }
  return choice;
}

}  // namespace cli
