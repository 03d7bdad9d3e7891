// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "files/file_reading.h"
#include "files/file_saving.h"
#include "files/shared_file.h"
#include "support/qt_printers.h"

// A name as a user at the bench gives it, in the script of their language, goes to the system
// unchanged: each file step finds the file under that name and no other.
namespace {

// Puts four file names through three tests, in a temporary folder that is new for each run: saving
// twice and reading back, appending to a shared file under its lock, and reading a file that was
// never made. path() turns the UTF-16 text into a name in that folder, and entries() lists what
// the folder really holds, so a name changed on its way to the disk shows up as a wrong entry.
struct Name {
  const char* label;
  const char16_t* name;
  friend void PrintTo(const Name& name, std::ostream* out) { *out << name.label; }
};

class EachName : public testing::TestWithParam<Name> {
 protected:
  QTemporaryDir dir;
  [[nodiscard]] QString path() const { return dir.filePath(QString::fromUtf16(GetParam().name)); }
  // Hidden files count too, so a leftover that starts with a dot fails the comparison as well.
  [[nodiscard]] QStringList entries() const {
    return QDir(dir.path())
        .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
  }
};

TEST_P(EachName, SavesWithItsBackupAndReadsBack) {
  ASSERT_EQ(files::saveFile(path(), "first", files::Backup::keepEarlier), std::nullopt);
  // This save finds the file the first one made, so "first" moves to the .bak name and "second"
  // takes its place.
  ASSERT_EQ(files::saveFile(path(), "second", files::Backup::keepEarlier), std::nullopt);
  const auto read = files::readWholeFile(path());
  ASSERT_TRUE(std::holds_alternative<QByteArray>(read));
  EXPECT_EQ(std::get<QByteArray>(read), "second");
  const auto backup = files::readWholeFile(path() + ".bak");
  ASSERT_TRUE(std::holds_alternative<QByteArray>(backup));
  EXPECT_EQ(std::get<QByteArray>(backup), "first");
  // Nothing else is left behind under any other spelling of the name.
  const QString name = QString::fromUtf16(GetParam().name);
  EXPECT_EQ(entries(), QStringList({name, name + ".bak"}));
}

TEST_P(EachName, IsSharedAppendedToAndLocked) {
  auto opened = files::SharedFile::open(path(), 0644);
  ASSERT_TRUE(std::holds_alternative<files::SharedFile>(opened));
  const auto& shared = std::get<files::SharedFile>(opened);
  {
    // The lock lives as long as this value: it covers both appends and ends with the block.
    const auto lock = shared.lock();
    ASSERT_TRUE(std::holds_alternative<files::SharedFile::Lock>(lock));
    EXPECT_EQ(shared.append("line 1\n"), std::nullopt);
    EXPECT_EQ(shared.append("line 2\n"), std::nullopt);
  }
  // Two lines of seven bytes, line breaks included, make 14.
  EXPECT_EQ(std::get<qint64>(shared.size()), 14);
  // Plain QFile reads the result, so the check doesn't lean on the code under test.
  QFile file(path());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), "line 1\nline 2\n");
}

TEST_P(EachName, AMissingFileIsNotFoundUnderItsOwnName) {
  const auto read = files::readWholeFile(path());
  ASSERT_TRUE(std::holds_alternative<files::FileFailure>(read));
  const auto& failure = std::get<files::FileFailure>(read);
  EXPECT_EQ(failure.step, files::FileStep::open);
  EXPECT_EQ(failure.code, ENOENT);
  EXPECT_EQ(failure.path, path());
}

INSTANTIATE_TEST_SUITE_P(Names, EachName,
                         testing::Values(Name{"Cyrillic", u"прошивка 24С02.bin"},
                                         Name{"Greek", u"εικόνα.hex"},
                                         Name{"BeyondTheBasicPlane", u"chip-\U0001F50C.bin"},
                                         Name{"Latin", u"image.bin"}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
