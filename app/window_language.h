// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class QCoreApplication;

// The window speaks Russian. PELNOVO_LANGUAGE=en asks for English instead; unset, empty or any
// other value keeps Russian, so a stray setting never leaves the window half translated.
enum class WindowLanguage { russian, english };

inline constexpr char languageVariable[] = "PELNOVO_LANGUAGE";

[[nodiscard]] WindowLanguage windowLanguage(const QString& requested);
[[nodiscard]] WindowLanguage requestedWindowLanguage();  // from the environment

// The window's texts, Qt's own (buttons, file dialogs) and the default locale in that language.
// False when a translation it needs is not there; the window then shows its Russian sources.
bool useWindowLanguage(QCoreApplication& application, WindowLanguage language);
