// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QIcon>
#include <QString>

class QGuiApplication;

// The id that names the desktop entry, the metainfo and the icon files once installed.
inline const QString applicationId = QStringLiteral("io.github.pelnovo.Pelnovo");

// Pelnovo's icon at every size it is drawn at, from the program's own resources.
[[nodiscard]] QIcon applicationIcon();

// Gives every window the icon, and tells the desktop which entry the windows belong to, so a
// Wayland compositor or a task bar that looks the entry up finds the same icon.
void installApplicationIcon(QGuiApplication& application);
