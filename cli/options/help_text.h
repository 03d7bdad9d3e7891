// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace cli {

// Help for a terminal of 80 columns, as Qt wraps the options' own descriptions: each line
// longer than that broken at spaces, its continuation lines indented by `indent` spaces. Line
// breaks already in the text stay; a word longer than a line stays whole.
[[nodiscard]] QString wrapped(const QString& text, qsizetype indent = 0);

}  // namespace cli
