// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "app/dialog_folder.h"
#include "support/qt_printers.h"
#include "support/unwritable_folder.h"

namespace {

class DialogFolder : public testing::Test {
 protected:
  QTemporaryDir scratch;
  QSettings settings{scratch.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat};

  QString made(const char* name) {
    const QString path = scratch.filePath(QString::fromLatin1(name));
    QDir().mkpath(path);
    return path;
  }
  // Permission bits do not stop root, and the tests run as root in CI: the folder is locked
  // the way that holds for root too, and a folder that cannot be locked fails the test.
  QString readOnly(const char* name) {
    const QString path = made(name);
    const auto& lock = locks.emplace_back(std::make_unique<UnwritableFolder>(path));
    EXPECT_EQ(lock->whyNot(), "");
    return path;
  }

 private:
  std::vector<std::unique_ptr<UnwritableFolder>> locks;  // unlocked before the scratch goes
};

TEST_F(DialogFolder, TheProgramsFolderWhileItIsWritable) {
  const QString program = made("program");
  rememberImageFolder(made("images") + QStringLiteral("/a.bin"), settings);
  EXPECT_EQ(imageDialogFolder(program, settings), program);
}

TEST_F(DialogFolder, TheLastFilesFolderWhenTheProgramsIsNotWritable) {
  const QString images = made("images");
  rememberImageFolder(images + QStringLiteral("/a.bin"), settings);
  EXPECT_EQ(imageDialogFolder(readOnly("bin"), settings), images);
}

TEST_F(DialogFolder, HomeWithoutALastFolderOrWhenItIsGone) {
  EXPECT_EQ(imageDialogFolder(readOnly("bin"), settings), QDir::homePath());
  rememberImageFolder(scratch.filePath(QStringLiteral("gone/a.bin")), settings);
  EXPECT_EQ(imageDialogFolder(readOnly("bin"), settings), QDir::homePath());
}

TEST_F(DialogFolder, AMissingProgramFolderCountsAsNotWritable) {
  const QString images = made("images");
  rememberImageFolder(images + QStringLiteral("/a.bin"), settings);
  EXPECT_EQ(imageDialogFolder(scratch.filePath(QStringLiteral("nowhere")), settings), images);
}

}  // namespace
