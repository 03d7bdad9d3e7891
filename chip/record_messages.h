// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <string>

#include "programmer_answers.h"

namespace chip {

// What the user reads after a blank check whose record passed its tests.
[[nodiscard]] std::string blankCheckMessage(const BlankCheckRecord& record);

// What the user reads after a checksum comparison whose record passed its tests.
[[nodiscard]] std::string checksumMessage(std::uint32_t chipChecksum, std::uint32_t imageChecksum);

}  // namespace chip
