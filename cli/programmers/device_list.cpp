// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "programmers/device_list.h"

#include <QCoreApplication>
#include <QJsonObject>

#include "programmers/programmers.h"

namespace cli {

namespace {

// Lists the programmers found, building a text line for people and a JSON object for scripts from
// the same device info in one pass. Each device is probed with openProblem once, and both forms
// use that answer. The placeholder for missing text goes into the lines only; JSON keeps the empty
// string.
QString orNone(const std::string& text) {
  return text.empty() ? QCoreApplication::translate("pelnovo-cli", "(none)")
                      : QString::fromStdString(text);
}

}  // namespace

DeviceListing listProgrammers(hidlink::HidBackend& backend) {
  DeviceListing listing;
  for (const hidlink::HidDeviceInfo& info : findProgrammers(backend)) {
    const QString problem = openProblem(backend, info);
    ++listing.count;
    // The five texts go into a single arg call, which replaces the markers in one pass, so a
    // percent sign in a device's product name is not taken for a marker.
    listing.lines << QStringLiteral("%1  serial %2  %3  %4  %5")
                         .arg(QString::fromStdString(info.path), orNone(info.serialNumber),
                              orNone(info.manufacturer), orNone(info.product),
                              problem.isEmpty()
                                  ? QCoreApplication::translate("pelnovo-cli", "can be opened")
                                  : problem);
    QJsonObject entry{{"path", QString::fromStdString(info.path)},
                      {"serialNumber", QString::fromStdString(info.serialNumber)},
                      {"manufacturer", QString::fromStdString(info.manufacturer)},
                      {"product", QString::fromStdString(info.product)},
                      {"canOpen", problem.isEmpty()}};
    // The key is present only when canOpen is false.
    if (!problem.isEmpty()) entry["problem"] = problem;
    listing.json.append(entry);
  }
  return listing;
}

}  // namespace cli
