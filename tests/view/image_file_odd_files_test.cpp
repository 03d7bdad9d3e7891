// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <string>

#include "image_file_fixture.h"
#include "odd_file.h"

// Checks that a load refuses what is not a regular file, or is too long, and leaves the earlier
// document alone. The parameterized test runs for every OddFileCase, here a folder and elsewhere
// the platform's own kinds, and expects "Cannot open <path>." with the reason in brackets on a
// second line.
TEST_P(OddFile, IsRefusedBeforeItIsOpened) {
  const QString odd = path(QStringLiteral("odd.bin"));
  if (!GetParam().make(QFile::encodeName(odd).toStdString()))
    GTEST_SKIP() << "cannot make " << GetParam().name << ": " << std::strerror(errno);
  expectLoadChangesNothing(odd, QStringLiteral("Cannot open ") + odd + QStringLiteral(".\r\n(") +
                                    QString::fromLatin1(GetParam().reason) + QStringLiteral(".)"));
}

namespace {

bool makeFolder(const std::string& path) { return QDir().mkdir(QFile::decodeName(path.c_str())); }

INSTANTIATE_TEST_SUITE_P(Kinds, OddFile,
                         testing::Values(OddFileCase{"Folder", &makeFolder, "Is a directory"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImageFile, FileLongerThanTheLargestIsRefusedAsTooLargeForMemory) {
  QFile huge(path(QStringLiteral("huge.bin")));
  // One byte past the limit is the smallest size to be refused. Resizing writes no data, so a file
  // system with sparse files spends almost no space on it.
  if (!huge.open(QIODevice::WriteOnly) || !huge.resize(view::largestFileBytes + 1))
    GTEST_SKIP() << "no sparse file in " << folder.path().toStdString();
  huge.close();
  expectLoadChangesNothing(huge.fileName(),
                           QStringLiteral("Out of memory while expanding memory stream"));
}

}  // namespace
