// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStandardPaths>

// For a build without the window: the same as qt_test_main.cpp, on a Qt that has no Gui.
int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  QStandardPaths::setTestModeEnabled(true);  // settings the program remembers stay the tests'
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
