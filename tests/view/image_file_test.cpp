// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <map>
#include <system_error>

#include "image_file_fixture.h"
#include "support/small_disk.h"
#include "support/unwritable_file.h"

namespace {

// Checks the texts that failed loads and saves report, and that a failure leaves files and
// document as they were. ReasonText covers the trimming of system messages on its own. SaveFailure
// and NoSpace each set up a folder and a document, take snapshots, save, and compare the error and
// then the snapshots. The snapshots must come after the setup, which itself writes files and edits
// the document.
struct ReasonCase {
  const char* name;
  const char* systemMessage;
  const char* reason;
  friend void PrintTo(const ReasonCase& c, std::ostream* out) { *out << c.name; }
};

class ReasonText : public testing::TestWithParam<ReasonCase> {};

TEST_P(ReasonText, LosesTrailingBlanksLineBreaksAndFullStops) {
  EXPECT_EQ(view::reasonText(QString::fromUtf8(GetParam().systemMessage)),
            QString::fromUtf8(GetParam().reason));
}

// Trimming works from the end and stops at the first other character. "Disk full . .\n \r" loses
// everything after the second "l", "1.5" keeps its stop because text follows it, and "(Busy.)"
// keeps its own because the bracket comes last.
INSTANTIATE_TEST_SUITE_P(
    Messages, ReasonText,
    testing::Values(ReasonCase{"Plain", "No such file or directory", "No such file or directory"},
                    ReasonCase{"FullStopAndLineBreak", "Access is denied.\r\n", "Access is denied"},
                    ReasonCase{"Mixed", "Disk full . .\n \r", "Disk full"},
                    ReasonCase{"InnerStopsStay", "Version 1.5 of it. ", "Version 1.5 of it"},
                    ReasonCase{"BracketLast", "(Busy.)", "(Busy.)"},
                    ReasonCase{"NothingElse", ". \r\n", ""}, ReasonCase{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImageFile, MissingFileNamesTheFileAndTheReasonOnTwoLines) {
  const QString missing = path(QStringLiteral("missing.bin"));
  expectLoadChangesNothing(missing, QStringLiteral("Cannot open ") + missing +
                                        QStringLiteral(".\r\n(") + systemReason(ENOENT) +
                                        QStringLiteral(".)"));
}

// Kernel attribute files tell a size of a whole page and yield a few bytes.
struct SaveFailureCase {
  const char* name;
  // Prepares the folder and the document; gives the name to save under.
  QString (*prepare)(ImageFile& test);
  // A function rather than a fixed text, because the message holds a path in a temporary folder
  // that is known only when the test runs.
  QString (*expectedError)(const QString& fileName);
  friend void PrintTo(const SaveFailureCase& c, std::ostream* out) { *out << c.name; }
};

class SaveFailure : public ImageFile, public testing::WithParamInterface<SaveFailureCase> {};

// The document is marked read-only, not the file on disk, so the refusal has to come from the
// document's flag. It is set last, after loadEdited has made its edit.
QString readOnlyUnderItsOwnName(ImageFile& test) {
  test.loadEdited(QStringLiteral("dump.bin"), pattern(64, 2));
  test.document.setReadOnly(true);
  return test.path(QStringLiteral("dump.bin"));
}

// A folder stands where the older backup would be. The file inside keeps it from being removed
// even as an empty folder, so the save cannot clear the way for its new backup.
QString olderBackupIsAFolder(ImageFile& test) {
  test.loadEdited(QStringLiteral("dump.bin"), pattern(64, 3));
  QDir(test.folder.path()).mkdir(QStringLiteral("dump.bin.bak"));
  writeBytes(test.path(QStringLiteral("dump.bin.bak/inside")), "x");
  return test.path(QStringLiteral("dump.bin"));
}

// The longest name a folder entry may have (on ext4 and NTFS alike), so that its backup's name
// is too long.
QString backupNameTooLong(ImageFile& test) {
  // 251 letters and ".bin" make 255 characters, which the file system still accepts; ".bak" brings
  // the backup's name to 259, so only the backup fails.
  constexpr qsizetype longestName = 255;
  const QString name = QString(longestName - 4, u'n') + QStringLiteral(".bin");
  test.loadEdited(name, pattern(64, 4));
  return test.path(name);
}

// The folder "gone" is never made. The name is not the document's own, so no backup is tried and
// the error comes from creating the file.
QString folderMissing(ImageFile& test) {
  test.loadEdited(QStringLiteral("dump.bin"), pattern(64, 5));
  return test.path(QStringLiteral("gone/dump.bin"));
}

TEST_P(SaveFailure, WritesNothingAndLeavesTheDocumentAsItWas) {
  const QString fileName = GetParam().prepare(*this);
  // contentsOf does not descend, so a folder in the way of the backup is compared as an entry, not
  // by what it holds.
  const auto filesBefore = contentsOf(folder.path());
  const DocumentState before = state();

  EXPECT_EQ(view::saveToFile(document, fileName), GetParam().expectedError(fileName));

  EXPECT_EQ(contentsOf(folder.path()), filesBefore);
  EXPECT_EQ(state(), before);
}

// The wording differs by step: backup errors put the reason in brackets without a full stop, while
// the error for creating a file adds it bare after the quoted name.
INSTANTIATE_TEST_SUITE_P(
    Errors, SaveFailure,
    testing::Values(SaveFailureCase{"ReadOnlyUnderItsOwnName", &readOnlyUnderItsOwnName,
                                    [](const QString& name) {
                                      return QStringLiteral("Cannot save readonly file ") + name +
                                             u'.';
                                    }},
                    SaveFailureCase{"OlderBackupCannotBeDeleted", &olderBackupIsAFolder,
                                    [](const QString& name) {
                                      return QStringLiteral("Cannot delete previous backup ") +
                                             name + QStringLiteral(".bak. (") +
                                             systemReason(EISDIR) + u')';
                                    }},
                    SaveFailureCase{"BackupCannotBeMade", &backupNameTooLong,
                                    [](const QString& name) {
                                      return QStringLiteral("Cannot create backup ") + name +
                                             QStringLiteral(".bak. (") +
                                             systemReason(ENAMETOOLONG) + u')';
                                    }},
                    SaveFailureCase{"FolderMissing", &folderMissing,
                                    [](const QString& name) {
                                      return QStringLiteral("Cannot create file \"") + name +
                                             QStringLiteral("\". ") + systemReason(ENOENT);
                                    }}),
    [](const auto& info) { return std::string(info.param.name); });

// Qt turns such a file away in words of its own; the user reads the system's.
TEST_F(ImageFile, UnwritableFileUnderAnotherNameGivesTheSystemsReason) {
  loadEdited(QStringLiteral("dump.bin"), pattern(64, 6));
  const QString other = path(QStringLiteral("other.bin"));
  writeBytes(other, pattern(32, 7));
  const UnwritableFile unwritable(other);
  if (!unwritable.whyNot().empty()) GTEST_SKIP() << unwritable.whyNot();

  EXPECT_EQ(view::saveToFile(document, other), QStringLiteral("Cannot create file \"") + other +
                                                   QStringLiteral("\". ") +
                                                   UnwritableFile::refusal());
  // The refused file must keep its own 32 bytes, and the document must still count as modified,
  // since its edit was saved nowhere.
  EXPECT_EQ(contentsOf(folder.path())[QStringLiteral("other.bin")], pattern(32, 7));
  EXPECT_TRUE(document.isModified());
}

struct NoSpaceCase {
  const char* name;
  bool underTheDocumentsName;  // the backup rule applies
  bool olderBackup;            // dump.bin.bak is there from an earlier save
  friend void PrintTo(const NoSpaceCase& c, std::ostream* out) { *out << c.name; }
};

class NoSpace : public ImageFile, public testing::WithParamInterface<NoSpaceCase> {};

// Half the disk is taken by the earlier file and the new content needs three quarters. The new
// content would fit on an empty disk but not beside the old, so the save fails only if the earlier
// file is kept until the new one is complete.
TEST_P(NoSpace, FailedSaveLeavesTheEarlierFileIntact) {
  constexpr qsizetype earlierBytes = SmallDisk::capacityBytes / 2;
  constexpr qsizetype savedBytes = SmallDisk::capacityBytes * 3 / 4;
  constexpr qsizetype olderBackupBytes = 1024;
  ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("disk")));
  const SmallDisk disk(path(QStringLiteral("disk")));
  if (!disk.whyNot().empty()) GTEST_SKIP() << disk.whyNot();
  const QString target = path(QStringLiteral("disk/dump.bin"));
  writeBytes(target, pattern(earlierBytes, 8));
  std::map<QString, QByteArray> filesBefore{{QStringLiteral("dump.bin"), pattern(earlierBytes, 8)}};
  if (GetParam().olderBackup) {
    // The older backup is part of the expected result: a save that deletes it before the new
    // content is written would lose it here.
    filesBefore[QStringLiteral("dump.bin.bak")] = pattern(olderBackupBytes, 10);
    writeBytes(target + QStringLiteral(".bak"), pattern(olderBackupBytes, 10));
  }
  if (GetParam().underTheDocumentsName) {
    ASSERT_EQ(view::loadFromFile(document, target), std::nullopt);
    // Inserting the missing quarter of the capacity into the loaded half gives the three quarters
    // to be saved.
    ASSERT_TRUE(document.insertBytes(0, pattern(savedBytes - earlierBytes, 9)));
  } else {
    // The source lies in the outer folder, so it takes no space on the small disk.
    writeBytes(path(QStringLiteral("big.bin")), pattern(savedBytes, 9));
    ASSERT_EQ(view::loadFromFile(document, path(QStringLiteral("big.bin"))), std::nullopt);
  }
  const DocumentState before = state();

  EXPECT_EQ(view::saveToFile(document, target), QStringLiteral("Stream write error"));

  // Besides the earlier file and backup, this shows that no partly written file is left on the
  // disk.
  EXPECT_EQ(contentsOf(path(QStringLiteral("disk"))), filesBefore);
  EXPECT_EQ(state(), before);
}

INSTANTIATE_TEST_SUITE_P(SmallDisk, NoSpace,
                         testing::Values(NoSpaceCase{"UnderTheDocumentsName", true, false},
                                         NoSpaceCase{"UnderTheDocumentsNameWithAnOlderBackup", true,
                                                     true},
                                         NoSpaceCase{"UnderAnotherName", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
