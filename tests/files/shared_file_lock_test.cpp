// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The one lock between processes that the serial-number state, the chip log and a
// programmer's device node all take.

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <optional>
#include <variant>

#include "files/file_saving.h"
#include "files/shared_file.h"

namespace {

using files::FileFailure;
using files::SharedFile;

SharedFile opened(std::variant<SharedFile, FileFailure> result) {
  if (const auto* failure = std::get_if<FileFailure>(&result))
    ADD_FAILURE() << failure->path.toStdString() << ": " << failure->code;
  return std::get<SharedFile>(std::move(result));
}

class SharedFileLock : public testing::Test {
 protected:
  QTemporaryDir dir;
  QString path = dir.filePath("node");

  void SetUp() override {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
};

TEST_F(SharedFileLock, ATryMeetsTheLockOfAnyOtherOpen) {
  const SharedFile appender = opened(SharedFile::open(path, 0600));
  const SharedFile locker = opened(SharedFile::openToLock(path));
  {
    const auto held = appender.lock();
    ASSERT_TRUE(std::holds_alternative<SharedFile::Lock>(held));
    const auto tried = locker.tryLock();
    ASSERT_TRUE(std::holds_alternative<std::optional<SharedFile::Lock>>(tried));
    EXPECT_FALSE(std::get<std::optional<SharedFile::Lock>>(tried).has_value());
  }
  const auto tried = locker.tryLock();
  ASSERT_TRUE(std::holds_alternative<std::optional<SharedFile::Lock>>(tried));
  EXPECT_TRUE(std::get<std::optional<SharedFile::Lock>>(tried).has_value());
}

// A lock file is never made: a wrong name must not leave a file behind.
TEST_F(SharedFileLock, OpeningToLockCreatesNothing) {
  const auto result = SharedFile::openToLock(dir.filePath("missing"));
  ASSERT_TRUE(std::holds_alternative<FileFailure>(result));
  EXPECT_FALSE(QFile::exists(dir.filePath("missing")));
}

// A run holds its virtual chip's file locked while it saves the chip's new contents over it:
// the lock must not keep the file from being replaced.
struct SaveUnderLock {
  const char* label;
  std::function<std::optional<FileFailure>(const QString&, const QByteArray&)> save;
  bool keepsBackup;
  friend void PrintTo(const SaveUnderLock& save, std::ostream* out) { *out << save.label; }
};

class EachSaveUnderLock : public testing::TestWithParam<SaveUnderLock> {};

TEST_P(EachSaveUnderLock, ReplacesTheLockedFile) {
  const QTemporaryDir dir;
  const QString path = dir.filePath("chip.bin");
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write("old"), 3);
  }
  const SharedFile locker = opened(SharedFile::openToLock(path));
  const auto held = locker.tryLock();
  ASSERT_TRUE(std::holds_alternative<std::optional<SharedFile::Lock>>(held));
  ASSERT_TRUE(std::get<std::optional<SharedFile::Lock>>(held).has_value());

  const auto failure = GetParam().save(path, "new");
  EXPECT_FALSE(failure) << failure->path.toStdString() << ": " << failure->code;
  QFile saved(path);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(saved.readAll(), "new");
  EXPECT_EQ(QFileInfo::exists(path + ".bak"), GetParam().keepsBackup);
}

INSTANTIATE_TEST_SUITE_P(Saves, EachSaveUnderLock,
                         testing::Values(SaveUnderLock{"Replace", files::replaceFile, false},
                                         SaveUnderLock{
                                             "SaveWithBackup",
                                             [](const QString& path, const QByteArray& bytes) {
                                               return files::saveFile(path, bytes,
                                                                      files::Backup::keepEarlier);
                                             },
                                             true}),
                         [](const auto& info) { return std::string(info.param.label); });

#ifndef _WIN32
// A device node is no regular file, yet it is what a programmer's lock is taken on.
TEST(SharedFileLockOnADevice, TakesTheLockOnANodeThatIsNoRegularFile) {
  const SharedFile node = opened(SharedFile::openToLock(QStringLiteral("/dev/null")));
  EXPECT_FALSE(std::holds_alternative<FileFailure>(node.tryLock()));
}
#endif

}  // namespace
