// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLocale>

namespace cli {

// The language the user reads the program's texts in; each platform's way in
// ui_language_<platform>.cpp.
[[nodiscard]] QLocale uiLanguage();

}  // namespace cli
