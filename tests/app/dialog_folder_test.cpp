// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "app/dialog_folder.h"
#include "support/qt_printers.h"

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
  QString readOnly(const char* name) {
    const QString path = made(name);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
    return path;
  }
};

TEST_F(DialogFolder, TheProgramsFolderWhileItIsWritable) {
  const QString program = made("program");
  rememberImageFolder(made("images") + QStringLiteral("/a.bin"), settings);
  EXPECT_EQ(imageDialogFolder(program, settings), program);
}

TEST_F(DialogFolder, TheLastFilesFolderWhenTheProgramsIsNotWritable) {
  if (QFileInfo(readOnly("probe")).isWritable()) GTEST_SKIP() << "running as root";
  const QString images = made("images");
  rememberImageFolder(images + QStringLiteral("/a.bin"), settings);
  EXPECT_EQ(imageDialogFolder(readOnly("bin"), settings), images);
}

TEST_F(DialogFolder, HomeWithoutALastFolderOrWhenItIsGone) {
  if (QFileInfo(readOnly("probe")).isWritable()) GTEST_SKIP() << "running as root";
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
