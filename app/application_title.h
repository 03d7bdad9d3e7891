// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The caption of the program's message boxes: the executable's name up to its first dot,
// capitalised ("pelnovo" -> "Pelnovo").
[[nodiscard]] QString applicationTitle();
[[nodiscard]] QString applicationTitleFor(const QString& executableName);
