// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "app/application_title.h"

// Checks that a title drops the directory and everything from the first dot, then capitalises only
// the first letter: "C:/x/PELNOVO.EXE" gives "Pelnovo", and a hyphen is kept.
TEST(ApplicationTitle, IsTheExecutableNameUpToItsFirstDotCapitalised) {
  EXPECT_EQ(applicationTitleFor(QStringLiteral("/usr/bin/pelnovo")), QStringLiteral("Pelnovo"));
  EXPECT_EQ(applicationTitleFor(QStringLiteral("C:/x/PELNOVO.EXE")), QStringLiteral("Pelnovo"));
  EXPECT_EQ(applicationTitleFor(QStringLiteral("pelnovo-demo")), QStringLiteral("Pelnovo-demo"));
  EXPECT_EQ(applicationTitleFor(QStringLiteral("my.tool.exe")), QStringLiteral("My"));
}
