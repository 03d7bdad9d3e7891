// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "programmers.h"

#include <QCoreApplication>

#include "link/hid_device_controller.h"
#include "link/open_check.h"
#include "link/programmer_identity.h"

namespace cli {

namespace {

// Finds the programmers among the HID devices, settles which of them a command runs on, and words
// the reasons why one cannot be used. Selection works on the list it is given and opens nothing;
// the device is probed only when openProblem is called, directly or through unopenedProblem.
// Failures come back as text with an exit code for the caller to report.
bool matches(const hidlink::HidDeviceInfo& info, const QString& name) {
  const std::string wanted = name.toStdString();
  // A programmer without a serial number is found by its path only; the empty check keeps an empty
  // name from matching its empty serial number.
  return info.path == wanted || (!info.serialNumber.empty() && info.serialNumber == wanted);
}

QString listing(const std::vector<hidlink::HidDeviceInfo>& present) {
  QStringList names;
  for (const auto& info : present)
    names
        << QStringLiteral("  %1  %2").arg(QString::fromStdString(info.path), programmerName(info));
  return names.join('\n');
}

}  // namespace

std::vector<hidlink::HidDeviceInfo> findProgrammers(hidlink::HidBackend& backend) {
  std::vector<hidlink::HidDeviceInfo> found;
  // The device is tested before its info is moved into the result; after the move `info` must not
  // be read.
  for (hidlink::HidDeviceInfo& info : backend.enumerate())
    if (hidlink::IsProgrammerDevice(hidlink::HidDevice(info))) found.push_back(std::move(info));
  return found;
}

QString programmerName(const hidlink::HidDeviceInfo& info) {
  return QString::fromStdString(info.serialNumber.empty() ? info.path : info.serialNumber);
}

// The cases are tried in order: nothing present fails even with `all`, and `all` wins over any
// names. The chosen programmers follow the order of the names given, not that of `present`.
Selection selectProgrammers(const std::vector<hidlink::HidDeviceInfo>& present,
                            const QStringList& named, bool all) {
  if (present.empty()) return {{}, ExitCode::noProgrammer, noProgrammerText()};
  if (all) return {present, ExitCode::success, {}};
  if (named.isEmpty()) {
    if (present.size() == 1) return {present, ExitCode::success, {}};
    return {{},
            ExitCode::noProgrammer,
            QCoreApplication::translate(
                "pelnovo-cli", "%1 programmers found; name them with --device or use --all:\n%2")
                .arg(present.size())
                .arg(listing(present))};
  }
  Selection selection;
  for (const QString& name : named) {
    // The first match wins, so if two programmers share a serial number, only their paths tell
    // them apart.
    const auto found =
        std::ranges::find_if(present, [&](const auto& info) { return matches(info, name); });
    // One unknown name refuses the whole selection, including programmers already matched, so a
    // typing error does not start a run on only some of them.
    if (found == present.end())
      return {{},
              ExitCode::noProgrammer,
              QCoreApplication::translate("pelnovo-cli", "no programmer %1; present:\n%2")
                  .arg(name, listing(present))};
    // A programmer named twice, say once by path and once by serial number, is chosen once.
    if (std::ranges::find(selection.chosen, *found) == selection.chosen.end())
      selection.chosen.push_back(*found);
  }
  return selection;
}

QString noProgrammerText() {
  return QCoreApplication::translate("pelnovo-cli", "no programmer found");
}

QString busyProblem(const QString& name) {
  return QCoreApplication::translate("pelnovo-cli",
                                     "programmer busy: another program is working with %1")
      .arg(name);
}

QString lockProblem(const QString& problem) {
  return QCoreApplication::translate("pelnovo-cli", "cannot lock the programmer for this run: %1")
      .arg(problem);
}

// Busy is a deviceError; the other outcomes are reported as noProgrammer. The call to openProblem
// below is written with cli:: because its hidlink arguments would otherwise bring
// hidlink::openProblem into the lookup as well.
RunProblem unopenedProblem(const hidlink::OperationOpen& opened, hidlink::HidBackend& backend,
                           const hidlink::HidDeviceInfo& info) {
  using Outcome = hidlink::OperationOpen::Outcome;
  if (opened.outcome == Outcome::busy)
    return {ExitCode::deviceError, busyProblem(QString::fromStdString(info.path))};
  // A node we may not open is told as such, with its remedy, even when its lock failed first.
  QString problem = cli::openProblem(backend, info);
  // The lock's own reason is told only when the device itself turned out to be openable.
  if (problem.isEmpty() && opened.outcome == Outcome::lockFailed)
    problem = lockProblem(opened.lockProblem);
  return {ExitCode::noProgrammer, problem};
}

QString openProblem(hidlink::HidBackend& backend, const hidlink::HidDeviceInfo& info) {
  const QString path = QString::fromStdString(info.path);
  // There is no default label, so a compiler can warn when OpenProblem gains a value; one not
  // handled here gets the general message after the switch.
  switch (hidlink::openProblem(backend, info)) {
    case hidlink::OpenProblem::none:
      return {};
    case hidlink::OpenProblem::noAccess:
      return QCoreApplication::translate(
                 "pelnovo-cli", "no access to %1: install the udev rule %2 (see pelnovo(1))")
          .arg(path, QString::fromLatin1(hidlink::programmerRuleFile));
    case hidlink::OpenProblem::cannotOpen:
      break;
  }
  return QCoreApplication::translate("pelnovo-cli", "cannot open %1").arg(path);
}

}  // namespace cli
