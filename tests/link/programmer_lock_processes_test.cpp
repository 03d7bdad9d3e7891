// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "lock_in_other_process.h"

namespace {

using hidlink::ProgrammerLock;

TEST(ProgrammerLockProbe, TellsTheOutcome) { lockprobe::probe(); }

// A virtual chip's file, as two runs of pelnovo-cli on it would meet it.
TEST(ProgrammerLockBetweenProcesses, TheOtherProcessFindsAHeldFileBusyUntilItIsLetGo) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("микросхема.chip"));
  QFile made(file);
  ASSERT_TRUE(made.open(QIODevice::WriteOnly));
  made.close();
  {
    const auto held = ProgrammerLock::onFile(file);
    ASSERT_EQ(held.outcome(), ProgrammerLock::Outcome::taken) << held.problem().toStdString();
    EXPECT_EQ(lockprobe::inOtherProcess(file), ProgrammerLock::Outcome::busy);
  }
  EXPECT_EQ(lockprobe::inOtherProcess(file), ProgrammerLock::Outcome::taken);
}

// The lock keeps no one from the file's bytes: the virtual programmer reads its chip through
// another handle while the lock is held.
TEST(ProgrammerLockBetweenProcesses, AHeldFileStaysReadable) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("chip"));
  QFile made(file);
  ASSERT_TRUE(made.open(QIODevice::WriteOnly));
  ASSERT_EQ(made.write("\x12\x34", 2), 2);
  made.close();
  const auto held = ProgrammerLock::onFile(file);
  ASSERT_EQ(held.outcome(), ProgrammerLock::Outcome::taken) << held.problem().toStdString();
  QFile reader(file);
  ASSERT_TRUE(reader.open(QIODevice::ReadWrite));
  EXPECT_EQ(reader.readAll(), QByteArray("\x12\x34", 2));
}

}  // namespace
