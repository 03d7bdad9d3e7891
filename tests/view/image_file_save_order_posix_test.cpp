// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <map>

#include "image_file_fixture.h"

namespace {

// The save replaces the file the link leads to, and that file, not the link, is kept.
TEST_F(ImageFile, SaveThroughALinkBacksUpTheFileItLeadsTo) {
  writeBytes(path(QStringLiteral("real.bin")), pattern(64, 1));
  ASSERT_TRUE(QFile::link(path(QStringLiteral("real.bin")), path(QStringLiteral("dump.bin"))));
  ASSERT_EQ(view::loadFromFile(document, path(QStringLiteral("dump.bin"))), std::nullopt);
  ASSERT_TRUE(document.overwriteByte(0, 0xEE));

  ASSERT_EQ(view::saveToFile(document, path(QStringLiteral("dump.bin"))), std::nullopt);

  EXPECT_TRUE(QFileInfo(path(QStringLiteral("dump.bin"))).isSymLink());
  EXPECT_EQ(contentsOf(folder.path()),
            (std::map<QString, QByteArray>{{QStringLiteral("dump.bin"), document.bytes()},
                                           {QStringLiteral("dump.bin.bak"), pattern(64, 1)},
                                           {QStringLiteral("real.bin"), document.bytes()}}));
}

}  // namespace
