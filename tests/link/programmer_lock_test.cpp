// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "link/programmer_lock.h"

namespace {

class ProgrammerLockTest : public testing::Test {
 protected:
  QTemporaryDir runtime;
  void SetUp() override { qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path())); }
};

TEST_F(ProgrammerLockTest, TheSecondHolderIsTurnedAwayUntilTheFirstLetsGo) {
  auto first = hidlink::ProgrammerLock::forProgrammer("/dev/hidraw3");
  ASSERT_EQ(first.outcome(), hidlink::ProgrammerLock::Outcome::taken)
      << first.problem().toStdString();
  EXPECT_TRUE(hidlink::ProgrammerLock::forProgrammer("/dev/hidraw3").busy());
  EXPECT_EQ(hidlink::ProgrammerLock::forProgrammer("/dev/hidraw4").outcome(),
            hidlink::ProgrammerLock::Outcome::taken);
  first = hidlink::ProgrammerLock::unshared();
  EXPECT_EQ(hidlink::ProgrammerLock::forProgrammer("/dev/hidraw3").outcome(),
            hidlink::ProgrammerLock::Outcome::taken);
}

// Keys come from devices and command lines: none may leave the lock folder or be refused.
class LockFileName : public ProgrammerLockTest, public testing::WithParamInterface<const char*> {};

TEST_P(LockFileName, StaysOneFileInTheRuntimeFolder) {
  const QString file = hidlink::ProgrammerLock::lockFileFor(QString::fromUtf8(GetParam()));
  EXPECT_EQ(QFileInfo(file).path(), runtime.path() + "/pelnovo");
  EXPECT_FALSE(QFileInfo(file).fileName().startsWith('.'));
  EXPECT_LE(QFileInfo(file).fileName().toUtf8().size(), 255);
  EXPECT_EQ(hidlink::ProgrammerLock::forProgrammer(QString::fromUtf8(GetParam())).outcome(),
            hidlink::ProgrammerLock::Outcome::taken);
}

INSTANTIATE_TEST_SUITE_P(Keys, LockFileName,
                         testing::Values("/dev/hidraw0", "../../etc/passwd", "..", ".", "",
                                         "serial with spaces/and\\back", "сериал-№1",
                                         "sim:/tmp/a b/chip.bin",
                                         "0123456789012345678901234567890123456789012345678901234"
                                         "5678901234567890123456789012345678901234567890123456789"
                                         "0123456789012345678901234567890123456789012345678901234"
                                         "5678901234567890123456789012345678901234567890123456789"
                                         "0123456789"));

}  // namespace
