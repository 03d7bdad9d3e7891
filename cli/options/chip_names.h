// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include "chip/chip_catalogue.h"

namespace cli {

// The catalogue's chip for a name like "24C32": Latin or Cyrillic C, any case. Null if none.
[[nodiscard]] const chip::ChipType* chipTypeFromName(const QString& name);
// The name as the command line prints it, with a Latin C ("24C32").
[[nodiscard]] QString chipName(const chip::ChipType& type);
// Every chip the catalogue knows, by that name, comma-separated.
[[nodiscard]] QString chipNameList();
// Why the pins cannot be set on this chip type (its select bits there are block bits); empty
// when they can.
[[nodiscard]] QString pinRefusal(const chip::ChipType& type, bool a0, bool a1);

}  // namespace cli
