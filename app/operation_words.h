// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include "chip/operation_host.h"

// The window's words for what a chip operation reports and asks, in the window's language.
[[nodiscard]] QString reportWords(const chip::OperationReport& report);
[[nodiscard]] QString questionWords(chip::Question question);
