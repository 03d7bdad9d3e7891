// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>

#include "file_commands_fixture.h"
#include "support/qt_printers.h"

namespace {

// A pipe would wait for a writer for good; the window must refuse it and go on.
TEST_F(FileCommands, NamedPipeIsRefusedInTheLoadsErrorBox) {
  const QString pipe = path(QStringLiteral("pipe.bin"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
  const QByteArray viewBefore = form.document().bytes();

  load(QStringLiteral("pipe.bin"));

  EXPECT_EQ(dialogs.errors, QStringList{QStringLiteral("Cannot open ") + pipe +
                                        QStringLiteral(".\r\n(Is a named pipe.)")});
  EXPECT_TRUE(form.document().bytes() == viewBefore);
}

}  // namespace
