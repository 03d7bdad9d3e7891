// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <cstdint>

#include "chip/chip_catalogue.h"

// How the window names a chip type and shows a checksum, in the window's language.
[[nodiscard]] QString chipCaption(const chip::ChipType& type);
// The status bar's form of a checksum: the prefix and six uppercase hex digits.
[[nodiscard]] QString checksumText(std::uint32_t checksum);
