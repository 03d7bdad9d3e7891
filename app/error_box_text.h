// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The text of the standard error box: a full stop is added when the text ends in a character
// whose code is above the full stop's, so "Stream write error" ends in one and
// "(No such file or directory.)" keeps its bracket last.
[[nodiscard]] QString errorBoxText(QString text);
