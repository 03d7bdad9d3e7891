// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QList>
#include <QSize>

#include "app/application_icon.h"

namespace {

// Checks that the application icon offers exactly these sizes, that its rendered images are opaque
// at the centre and clear in two opposite corners, and that installing it sets the window icon and
// desktop file name.
const QList<int> iconSizes{16, 32, 48, 64, 128, 256};

}  // namespace

TEST(ApplicationIcon, HoldsAnImageDrawnForEverySizeOfTheTheme) {
  const QIcon icon = applicationIcon();
  QList<QSize> expected;
  for (const int size : iconSizes) expected.append(QSize(size, size));
  EXPECT_EQ(icon.availableSizes(), expected);
}

TEST(ApplicationIcon, IsOpaqueInTheMiddleAndTransparentInTheCorners) {
  const QIcon icon = applicationIcon();
  for (const int size : iconSizes) {
    SCOPED_TRACE(size);
    const QImage image = icon.pixmap(QSize(size, size)).toImage();
    // A pixmap may come back smaller than asked, and the pixel reads below would then fall outside
    // it.
    ASSERT_EQ(image.size(), QSize(size, size));
    EXPECT_EQ(qAlpha(image.pixel(size / 2, size / 2)), 255);
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(image.pixel(size - 1, size - 1)), 0);
  }
}

TEST(ApplicationIcon, IsEveryWindowsIconAndNamesTheDesktopEntry) {
  auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  ASSERT_NE(application, nullptr);
  installApplicationIcon(*application);
  // QIcon has no equality operator, so the size lists stand in for the icons.
  EXPECT_EQ(QGuiApplication::windowIcon().availableSizes(), applicationIcon().availableSizes());
  EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("io.github.pelnovo.Pelnovo"));
}
