// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "link/programmer_lock.h"

namespace {

using hidlink::ProgrammerLock;

// Checks that a lock on a file turns away a second holder within the same process, whatever path
// leads to the file, and that the lock ends when its holder is replaced. Plain files in a
// temporary directory stand in for device nodes. Each test keeps a lock object alive while it
// tries the file again, since a lock lasts only as long as the object that holds it.
class ProgrammerLockTest : public testing::Test {
 protected:
  QTemporaryDir dir;

  void SetUp() override {
    for (const char* name : {"hidraw3", "hidraw4"}) {
      // The file is closed again at the end of each pass, so no handle from the setup is open when
      // a test takes its lock.
      QFile file(dir.filePath(name));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
  }
};

TEST_F(ProgrammerLockTest, TheSecondHolderIsTurnedAwayUntilTheFirstLetsGo) {
  auto first = ProgrammerLock::onFile(dir.filePath("hidraw3"));
  ASSERT_EQ(first.outcome(), ProgrammerLock::Outcome::taken) << first.problem().toStdString();
  EXPECT_TRUE(ProgrammerLock::onFile(dir.filePath("hidraw3")).busy());
  // This lock is a temporary, gone at the end of the statement; it shows that holding hidraw3 does
  // not block hidraw4.
  EXPECT_EQ(ProgrammerLock::onFile(dir.filePath("hidraw4")).outcome(),
            ProgrammerLock::Outcome::taken);
  // Assigning over the holder is what lets hidraw3 go here, while the variable itself lives on.
  first = ProgrammerLock::unshared();
  EXPECT_EQ(ProgrammerLock::onFile(dir.filePath("hidraw3")).outcome(),
            ProgrammerLock::Outcome::taken);
}

// Every way to the same file meets the one lock: the file is locked, not its name.
struct OtherWay {
  const char* name;
  // Makes another way to `file` in `dir` and returns it; empty when that failed.
  QString (*make)(const QDir& dir, const QString& file);
  friend void PrintTo(const OtherWay& way, std::ostream* out) { *out << way.name; }
};

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class TheSameFileByAnotherWay : public ProgrammerLockTest,
                                public testing::WithParamInterface<OtherWay> {};

TEST_P(TheSameFileByAnotherWay, IsBusyWhileTheFileIsHeld) {
  const QString file = dir.filePath("hidraw3");
  // The other way is made before the lock is taken, so a failure to make it cannot be mistaken for
  // an effect of the lock.
  const QString other = GetParam().make(QDir(dir.path()), file);
  ASSERT_FALSE(other.isEmpty());
  const auto held = ProgrammerLock::onFile(file);
  ASSERT_EQ(held.outcome(), ProgrammerLock::Outcome::taken) << held.problem().toStdString();
  EXPECT_TRUE(ProgrammerLock::onFile(other).busy());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TheSameFileByAnotherWay,
    testing::Values(OtherWay{"HardLink",
                             [](const QDir& dir, const QString& file) {
                               const QString other = dir.filePath("hard");
                               // The POSIX call is used because QFile::link makes a symbolic link
                               // on this platform, not a hard one.
                               return ::link(QFile::encodeName(file).constData(),
                                             QFile::encodeName(other).constData()) == 0
                                          ? other
                                          : QString();
                             }},
                    OtherWay{"SymbolicLink",
                             [](const QDir& dir, const QString& file) {
                               const QString other = dir.filePath("soft");
                               return QFile::link(file, other) ? other : QString();
                             }},
                    OtherWay{"RoundAboutPath",
                             [](const QDir& dir, const QString&) {
                               // The directory has to exist, because the system walks through sub
                               // before it steps back out of it.
                               return dir.mkdir("sub") ? dir.filePath("sub/../hidraw3") : QString();
                             }}),
    [](const auto& info) { return std::string(info.param.name); });

// Nothing is made to be locked: a missing file stays missing, and says why it failed.
TEST_F(ProgrammerLockTest, AMissingFileIsNotCreatedAndFailsWithTheSystemsReason) {
  const QString missing = dir.filePath("hidraw9");
  const auto lock = ProgrammerLock::onFile(missing);
  EXPECT_EQ(lock.outcome(), ProgrammerLock::Outcome::failed);
  EXPECT_TRUE(lock.problem().startsWith(missing + ": ")) << lock.problem().toStdString();
  EXPECT_FALSE(QFile::exists(missing));
}

// A file this user may read but not write, as a chip file kept read-only: still locked.
TEST_F(ProgrammerLockTest, AReadOnlyFileIsLocked) {
  const QString file = dir.filePath("hidraw4");
  // With read permission alone, an ordinary user's attempt to open the file for writing is
  // refused, so taking the lock must not depend on write access.
  ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner));
  const auto held = ProgrammerLock::onFile(file);
  ASSERT_EQ(held.outcome(), ProgrammerLock::Outcome::taken) << held.problem().toStdString();
  EXPECT_TRUE(ProgrammerLock::onFile(file).busy());
}

}  // namespace
