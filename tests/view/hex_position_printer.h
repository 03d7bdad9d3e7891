// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <ostream>

#include "view/hex_layout.h"

namespace view {

// Found by GoogleTest through the argument's namespace.
inline void PrintTo(const HexPosition& at, std::ostream* out) {
  *out << at.offset << (at.column == HexColumn::hex ? " hex" : " char") << " nibble " << at.nibble;
}

}  // namespace view
