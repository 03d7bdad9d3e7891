// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cstring>
#include <string>

#include "image_file_fixture.h"
#include "odd_file.h"

namespace {

// Makes the kinds of non-regular file that POSIX systems have and feeds them to the OddFile test,
// which loads each one and expects the given reason. A maker returns false when the system does
// not let it create its file, and the test is then skipped. A separate test covers the opposite
// case, a file under /proc that looks empty by its size but must load in full.
bool makePipe(const std::string& path) { return ::mkfifo(path.c_str(), 0644) == 0; }

// The link is followed: what it leads to is what would be opened.
bool makeLinkToAPipe(const std::string& path) {
  return makePipe(path + ".fifo") && ::symlink((path + ".fifo").c_str(), path.c_str()) == 0;
}

bool makeSocket(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The path needs room for its closing null as well, so a length equal to the array is already
  // too long for the copy below.
  if (path.size() >= sizeof address.sun_path) return false;
  std::strcpy(address.sun_path, path.c_str());
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  const bool bound =
      fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  // Closing the descriptor leaves the socket's entry in the folder, and that entry is what the
  // test loads.
  if (fd >= 0) ::close(fd);
  return bound;
}

bool makeLinkToNull(const std::string& path) { return ::symlink("/dev/null", path.c_str()) == 0; }

// Making a device node usually takes root rights, so an ordinary run gets false here and skips the
// case.
bool makeBlockDevice(const std::string& path) {
  return ::mknod(path.c_str(), S_IFBLK | 0600, makedev(7, 0)) == 0;
}

INSTANTIATE_TEST_SUITE_P(
    PosixKinds, OddFile,
    testing::Values(OddFileCase{"NamedPipe", &makePipe, "Is a named pipe"},
                    OddFileCase{"LinkToANamedPipe", &makeLinkToAPipe, "Is a named pipe"},
                    OddFileCase{"Socket", &makeSocket, "Is a socket"},
                    OddFileCase{"CharacterDevice", &makeLinkToNull, "Is a character device"},
                    OddFileCase{"BlockDevice", &makeBlockDevice, "Is a block device"}),
    [](const auto& info) { return std::string(info.param.name); });

// Files under /proc claim a size of 0 and still have content.
TEST_F(ImageFile, FileClaimingNoSizeLoadsItsWholeContent) {
  const QString procFile = QStringLiteral("/proc/version");
  QFile probe(procFile);
  if (!probe.open(QIODevice::ReadOnly) || QFileInfo(procFile).size() != 0)
    GTEST_SKIP() << procFile.toStdString() << " is missing or claims a size here";
  const QByteArray content = probe.readAll();
  // With empty content the comparison below would hold even for a load that read nothing.
  ASSERT_FALSE(content.isEmpty());

  ASSERT_EQ(view::loadFromFile(document, procFile), std::nullopt);
  EXPECT_EQ(document.bytes(), content);
  EXPECT_EQ(document.fileName(), procFile);
}

}  // namespace
