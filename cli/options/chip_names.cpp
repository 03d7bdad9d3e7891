// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "options/chip_names.h"

#include <QCoreApplication>
#include <QStringList>

namespace cli {

namespace {

// Folds the Cyrillic letter Es, which the window's chip names use, into the Latin C.
QString folded(QString name) {
  // Upper case comes first, so that a small Es has become the capital U+0421 that the next line
  // replaces. " 24с32 " and "24C32" both end as "24C32".
  name = name.trimmed().toUpper();
  name.replace(QChar(0x0421), QLatin1Char('C'));
  return name;
}

}  // namespace

// Both sides are folded before comparing, so it does not matter which of the two letters the
// catalogue or the user has. The result points at the catalogue's own entry.
const chip::ChipType* chipTypeFromName(const QString& name) {
  const QString wanted = folded(name);
  for (const chip::ChipType& type : chip::chipCatalogue)
    if (folded(QString::fromUtf8(type.name.data(), static_cast<qsizetype>(type.name.size()))) ==
        wanted)
      return &type;
  return nullptr;
}

QString chipName(const chip::ChipType& type) {
  return folded(QString::fromUtf8(type.name.data(), static_cast<qsizetype>(type.name.size())));
}

QString chipNameList() {
  QStringList names;
  for (const chip::ChipType& type : chip::chipCatalogue) names << chipName(type);
  return names.join(QStringLiteral(", "));
}

QString pinRefusal(const chip::ChipType& type, bool a0, bool a1) {
  const int bits = type.blockBits;
  // With blockBits 1 only A0 is taken, with 2 or more A1 as well. So for 1 block bit and both pins
  // set, the message names A0 alone.
  const bool refuseA0 = a0 && bits >= 1;
  const bool refuseA1 = a1 && bits >= 2;
  if (!refuseA0 && !refuseA1) return {};
  const QString pins = refuseA0 && refuseA1 ? QStringLiteral("A0, A1")
                       : refuseA0           ? QStringLiteral("A0")
                                            : QStringLiteral("A1");
  return QCoreApplication::translate("pelnovo-cli",
                                     "%1 cannot be set on a %2: the chip uses that select bit "
                                     "as a block bit of the memory address")
      .arg(pins, chipName(type));
}

}  // namespace cli
