// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "image_file_fixture.h"
#include "support/small_disk.h"
#include "support/unwritable_folder.h"

namespace {

// A folder that takes no new file: dump.bin and other.bin are in it, and dump.bin.bak when
// an earlier save left one.
struct LockedFolderCase {
  const char* name;
  const char* saveAs;
  // Without an edit, a save under the document's own name owes no backup.
  bool edited;
  bool olderBackup;
  // Null when the save is to succeed.
  const char* error;  // its format, given the backup's name and the system's reason
  friend void PrintTo(const LockedFolderCase& c, std::ostream* out) { *out << c.name; }
};

class LockedFolder : public ImageFile, public testing::WithParamInterface<LockedFolderCase> {};

// The folder is locked only after its files are written and the document is loaded. From then on
// existing files can be rewritten but none can be added or removed, so a save works exactly when
// it needs no backup.
TEST_P(LockedFolder, FileIsWrittenInPlaceUnlessABackupIsDue) {
  // Holds what the folder should contain at the end; a successful save replaces just the entry it
  // was saved under.
  std::map<QString, QByteArray> files{{QStringLiteral("dump.bin"), pattern(64, 2)},
                                      {QStringLiteral("other.bin"), pattern(32, 3)}};
  if (GetParam().olderBackup) files[QStringLiteral("dump.bin.bak")] = pattern(16, 4);
  for (const auto& [name, bytes] : files) writeBytes(path(name), bytes);
  ASSERT_EQ(view::loadFromFile(document, path(QStringLiteral("dump.bin"))), std::nullopt);
  if (GetParam().edited) {
    ASSERT_TRUE(document.overwriteByte(0, 0xEE));
  }
  const DocumentState before = state();
  const QString target = path(QString::fromLatin1(GetParam().saveAs));
  const UnwritableFolder locked(folder.path());
  if (!locked.whyNot().empty()) GTEST_SKIP() << locked.whyNot();

  const view::FileError error = view::saveToFile(document, target);

  if (GetParam().error == nullptr) {
    EXPECT_EQ(error, std::nullopt);
    files[QString::fromLatin1(GetParam().saveAs)] = before.bytes;
    EXPECT_EQ(document.fileName(), target);
    EXPECT_FALSE(document.isModified());
  } else {
    // The two %s take the full path of the backup and the system's reason, in that order.
    EXPECT_EQ(error,
              QString::asprintf(GetParam().error, qPrintable(target + QStringLiteral(".bak")),
                                qPrintable(UnwritableFolder::refusal())));
    EXPECT_EQ(state(), before);
  }
  // Comparing the whole folder also catches a stray temporary file, a new backup or a change to
  // the older one.
  EXPECT_EQ(contentsOf(folder.path()), files);
}

// The last two cases differ in the step that fails: an older backup has to be deleted before a new
// one is made, so its deletion is refused first.
INSTANTIATE_TEST_SUITE_P(
    Saves, LockedFolder,
    testing::Values(LockedFolderCase{"UnderAnotherName", "other.bin", true, false, nullptr},
                    LockedFolderCase{"UnderItsNameUnedited", "dump.bin", false, true, nullptr},
                    LockedFolderCase{"UnderItsNameEdited", "dump.bin", true, false,
                                     "Cannot create backup %s. (%s)"},
                    LockedFolderCase{"UnderItsNameEditedWithAnOlderBackup", "dump.bin", true, true,
                                     "Cannot delete previous backup %s. (%s)"}),
    [](const auto& info) { return std::string(info.param.name); });

// Written in place, a file that does not fit is a failure, and the document stays unsaved.
TEST_F(ImageFile, FailedWriteInPlaceIsReportedAsAFailure) {
  ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("disk")));
  const SmallDisk disk(path(QStringLiteral("disk")));
  if (!disk.whyNot().empty()) GTEST_SKIP() << disk.whyNot();
  const QString target = path(QStringLiteral("disk/dump.bin"));
  // The target has to exist before the folder is locked, or the save could not write in place at
  // all.
  writeBytes(target, pattern(16, 5));
  // Twice the disk's capacity cannot fit, whatever space the target's 16 bytes give back. The file
  // lies outside the small disk, where there is room for it.
  writeBytes(path(QStringLiteral("big.bin")), pattern(SmallDisk::capacityBytes * 2, 6));
  ASSERT_EQ(view::loadFromFile(document, path(QStringLiteral("big.bin"))), std::nullopt);
  const DocumentState before = state();
  const UnwritableFolder locked(path(QStringLiteral("disk")));
  if (!locked.whyNot().empty()) GTEST_SKIP() << locked.whyNot();

  EXPECT_EQ(view::saveToFile(document, target), QStringLiteral("Stream write error"));
  // Only the document is compared; a write in place that breaks off gives no promise about the
  // target's old content.
  EXPECT_EQ(state(), before);
}

}  // namespace
