// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "options/ui_language.h"

namespace cli {

// Qt reads LANGUAGE, LC_ALL, LC_MESSAGES and LANG as every other program here does.
QLocale uiLanguage() { return {}; }

}  // namespace cli
