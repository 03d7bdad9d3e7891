// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QString>
#include <array>

#include "options/ui_language.h"

namespace cli {

// A Windows user reads the language Windows shows its own texts in, which the system locale's
// uiLanguages() gives. A POSIX shell on Windows (MSYS2, Git Bash, Cygwin) sets the locale's
// variables, and where they are set they say it as they do on Linux: the first one set wins,
// and C or POSIX means English.
QLocale uiLanguage() {
  for (const char* name : std::array{"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const QString value = qEnvironmentVariable(name);
    if (value.isEmpty()) continue;
    const QString language = value.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    if (language == QLatin1String("C") || language == QLatin1String("POSIX")) return QLocale::c();
    return QLocale(language);
  }
  return QLocale::system();
}

}  // namespace cli
