// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "application_icon.h"

#include <QGuiApplication>

QIcon applicationIcon() {
  // The resources live in a static library: without this the linker may leave them out.
  Q_INIT_RESOURCE(application_icon);
  QIcon icon;
  for (const int size : {16, 32, 48, 64, 128, 256}) {
    icon.addFile(QStringLiteral(":/icons/%1.png").arg(size), QSize(size, size));
  }
  return icon;
}

void installApplicationIcon(QGuiApplication& application) {
  application.setWindowIcon(applicationIcon());
  QGuiApplication::setDesktopFileName(applicationId);
}
