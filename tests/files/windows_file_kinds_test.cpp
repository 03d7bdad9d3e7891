// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "files/file_reading.h"
#include "files/file_saving.h"
#include "support/qt_printers.h"

// What Windows has besides regular files: each is refused for what it is, at once, untouched.
namespace {

using files::FileStep;
using files::NodeKind;

// Offers the reader and the saver a folder, a named pipe and the NUL device, and expects a refusal
// that says what the path is. This class keeps a pipe open for as long as a test runs; the other
// kinds come from the make function in their table row. A last test sets the read-only attribute
// on an ordinary file and checks that a save fails and leaves the contents alone.
class NamedPipe {
 public:
  // The process id keeps two test runs on one machine from asking for the same pipe name.
  NamedPipe()
      : name_(QStringLiteral("\\\\.\\pipe\\pelnovo-test-%1").arg(::GetCurrentProcessId())),
        handle_(::CreateNamedPipeW(reinterpret_cast<const wchar_t*>(name_.utf16()),
                                   PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE | PIPE_WAIT, 1, 512, 512, 0,
                                   nullptr)) {}
  ~NamedPipe() {
    // CreateNamedPipeW reports failure with INVALID_HANDLE_VALUE, not with null, so that is the
    // value to test for.
    if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
  }
  // A copy would close the same handle a second time.
  NamedPipe(const NamedPipe&) = delete;
  NamedPipe& operator=(const NamedPipe&) = delete;
  [[nodiscard]] const QString& name() const { return name_; }

 private:
  // Must stay declared before handle_: members are initialised in this order, and the pipe is
  // created from the name.
  QString name_;
  HANDLE handle_;
};

struct Odd {
  const char* label;
  // Empty in the pipe's row, so the tests look at the label first; calling an empty std::function
  // throws.
  std::function<QString(const QTemporaryDir&)> make;
  NodeKind kind;
  friend void PrintTo(const Odd& odd, std::ostream* out) { *out << odd.label; }
};

class EachOddName : public testing::TestWithParam<Odd> {
 protected:
  QTemporaryDir dir;
};

TEST_P(EachOddName, IsNotReadButRefusedForWhatItIs) {
  NamedPipe pipe;  // waits for a client the whole test, as a writer's pipe would
  const QString path =
      GetParam().label == std::string("NamedPipe") ? pipe.name() : GetParam().make(dir);
  const auto read = files::readWholeFile(path);
  ASSERT_TRUE(std::holds_alternative<files::FileFailure>(read));
  EXPECT_EQ(std::get<files::FileFailure>(read).step, FileStep::notARegularFile);
  EXPECT_EQ(std::get<files::FileFailure>(read).kind, GetParam().kind);
}

TEST_P(EachOddName, IsNotSavedOver) {
  NamedPipe pipe;
  const QString path =
      GetParam().label == std::string("NamedPipe") ? pipe.name() : GetParam().make(dir);
  const auto failure = files::saveFile(path, "bytes", files::Backup::keepEarlier);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->step, FileStep::notARegularFile);
  // The refusal has to come before the backup step, or a .bak would be left beside the path.
  EXPECT_FALSE(QFile::exists(path + ".bak"));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, EachOddName,
    testing::Values(Odd{"Folder",
                        [](const QTemporaryDir& dir) {
                          QDir(dir.path()).mkdir("папка");
                          return dir.filePath("папка");
                        },
                        NodeKind::directory},
                    Odd{"NamedPipe", nullptr, NodeKind::namedPipe},
                    Odd{"NullDevice", [](const QTemporaryDir&) { return QStringLiteral("NUL"); },
                        NodeKind::characterDevice}),
    [](const auto& info) { return std::string(info.param.label); });

// Windows' own write protection is the read-only attribute.
TEST(WindowsWriteProtection, AReadOnlyFileIsLeftAsItWas) {
  QTemporaryDir dir;
  const QString path = dir.filePath("защищён.bin");
  ASSERT_EQ(files::saveFile(path, "kept", files::Backup::none), std::nullopt);
  // The Win32 call below takes a wide string, here with backslashes in place of Qt's forward
  // slashes.
  const std::wstring native = QDir::toNativeSeparators(path).toStdWString();
  ASSERT_TRUE(::SetFileAttributesW(native.c_str(), FILE_ATTRIBUTE_READONLY));
  // The result is checked only after the attribute is cleared, because a failed ASSERT returns at
  // once and would leave the file read-only.
  const auto failure = files::saveFile(path, "lost", files::Backup::keepEarlier);
  ::SetFileAttributesW(native.c_str(), FILE_ATTRIBUTE_NORMAL);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->step, FileStep::writeProtected);
  EXPECT_EQ(std::get<QByteArray>(files::readWholeFile(path)), "kept");
}

}  // namespace
