// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QFile>
#include <QFileInfo>

#include "image_file_fixture.h"

namespace {

// Covers loads that fail on the file's size: one file yields less than it claims, the other claims
// more than the process may allocate. Both go through expectLoadChangesNothing, so the earlier
// document must survive.
TEST_F(ImageFile, FileYieldingLessThanItsSizeEndsTheLoad) {
  const QString shortFile = QStringLiteral("/sys/devices/system/cpu/online");
  QFile probe(shortFile);
  // A file that claims 4096 bytes and yields the 4 bytes of "0-7" and a line break fits the test.
  if (!probe.open(QIODevice::ReadOnly) || probe.readAll().size() >= QFileInfo(shortFile).size())
    GTEST_SKIP() << shortFile.toStdString() << " is missing or yields its whole size here";
  expectLoadChangesNothing(shortFile, QStringLiteral("Stream read error"));
}

// Holds the process's address space under a limit while it lives.
class AddressSpaceLimit {
 public:
  explicit AddressSpaceLimit(rlim_t bytes) {
    getrlimit(RLIMIT_AS, &saved_);
    rlimit limited = saved_;
    // Only the soft limit is lowered; with the hard limit untouched, the destructor may raise it
    // again without privileges.
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_AS, &limited);
  }
  ~AddressSpaceLimit() { setrlimit(RLIMIT_AS, &saved_); }

 private:
  rlimit saved_{};
};

TEST_F(ImageFile, FileLargerThanMemoryEndsTheLoad) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer aborts on an allocation this large instead of failing it";
#else
  constexpr qint64 fileBytes = qint64{1} << 40;
  // 256 GiB is a quarter of the file's 1 TiB, so its content cannot fit while ordinary allocations
  // still can.
  constexpr rlim_t addressSpaceBytes = rlim_t{256} << 30;
  QFile huge(path(QStringLiteral("huge.bin")));
  if (!huge.open(QIODevice::WriteOnly) || !huge.resize(fileBytes))
    GTEST_SKIP() << "no sparse file of 1 TiB in " << folder.path().toStdString();
  huge.close();
  const AddressSpaceLimit limit(addressSpaceBytes);
  expectLoadChangesNothing(huge.fileName(),
                           QStringLiteral("Out of memory while expanding memory stream"));
#endif
}

}  // namespace
