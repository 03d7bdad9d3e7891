// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QRandomGenerator>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "file_system.h"
#include "native_name.h"

namespace files::system {

namespace {

// The file type is one field of the mode, so at most one test matches and their order does not
// matter. A symbolic link would end as `other`, but the callers here use stat or fstat on what an
// open or a lookup has already followed.
NodeKind kindOfMode(mode_t mode) {
  if (S_ISREG(mode)) return NodeKind::regular;
  if (S_ISDIR(mode)) return NodeKind::directory;
  if (S_ISFIFO(mode)) return NodeKind::namedPipe;
  if (S_ISSOCK(mode)) return NodeKind::socket;
  if (S_ISCHR(mode)) return NodeKind::characterDevice;
  if (S_ISBLK(mode)) return NodeKind::blockDevice;
  return NodeKind::other;
}

// Works on the text alone: "a/b" gives "a", a bare "b" gives ".", and "/b" gives "/", where
// cutting at the slash would leave an empty name.
QByteArray folderOf(const QString& path) {
  const QByteArray native = nativeName(path);
  const qsizetype slash = native.lastIndexOf('/');
  if (slash < 0) return QByteArrayLiteral(".");
  return slash == 0 ? QByteArrayLiteral("/") : native.first(slash);
}

// Must wrap the system call directly, as any call in between could change errno.
int errorOf(int result) { return result < 0 ? errno : 0; }

// What the open descriptor is, looked at through the descriptor itself.
OpenedFile examined(int descriptor) {
  OpenedFile opened;
  opened.descriptor = descriptor;
  // Callers pass the result of open straight in, so errno is still the one open left.
  if (descriptor < 0) {
    opened.error = errno;
    return opened;
  }
  struct stat status {};
  if (::fstat(descriptor, &status) != 0) {
    // Taken before the close, which may set errno itself.
    opened.error = errno;
    ::close(descriptor);
    opened.descriptor = -1;
    return opened;
  }
  opened.kind = kindOfMode(status.st_mode);
  opened.size = status.st_size;
  return opened;
}

}  // namespace

// A regular file reads as it would have blocking; only /proc-like files that wait for content
// (kmsg) answer at once that there is none.
OpenedFile openForReading(const QString& path) {
  // O_NOCTTY keeps a terminal opened by name from becoming the process's controlling one;
  // O_CLOEXEC keeps the descriptor, and any lock on it, out of programs started later.
  return examined(
      ::open(nativeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
}

// A lock on the open file is the file's own, whatever name it is opened by.
OpenedFile openToLock(const QString& path) { return openForReading(path); }

// A named pipe without a reader fails to open at once; with one it opens and is refused for
// its kind. A regular file appends the same without blocking.
OpenedFile openForAppending(const QString& path, int permissions) {
  return examined(::open(nativeName(path).constData(),
                         O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
                         static_cast<mode_t>(permissions)));
}

void closeDescriptor(int descriptor) { ::close(descriptor); }

int lockExclusive(int descriptor) {
  int result = 0;
  // A signal can end the wait without the lock being taken, so only EINTR goes round again.
  do result = ::flock(descriptor, LOCK_EX);
  while (result != 0 && errno == EINTR);
  return errorOf(result);
}

int tryLockExclusive(int descriptor) {
  if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) return 0;
  // System error numbers are positive, so -1 cannot be mistaken for one.
  return errno == EWOULDBLOCK ? lockHeldElsewhere : errno;
}

void unlock(int descriptor) { (void)::flock(descriptor, LOCK_UN); }

qint64 currentSize(int descriptor) {
  struct stat status {};
  return ::fstat(descriptor, &status) == 0 ? status.st_size : -1;
}

int appendOnce(int descriptor, const QByteArray& bytes) {
  ssize_t wrote = 0;
  // EINTR means nothing was written, so the retry cannot append the bytes twice.
  do wrote = ::write(descriptor, bytes.constData(), static_cast<std::size_t>(bytes.size()));
  while (wrote < 0 && errno == EINTR);
  if (wrote < 0) return errno;
  // A short write is reported rather than continued, since another writer could append before a
  // second one.
  return wrote == bytes.size() ? 0 : ENOSPC;
}

std::optional<NodeKind> kindOf(const QString& path) {
  struct stat status {};
  if (::stat(nativeName(path).constData(), &status) != 0) return std::nullopt;
  return kindOfMode(status.st_mode);
}

bool entryExists(const QString& path) {
  struct stat status {};
  return ::lstat(nativeName(path).constData(), &status) == 0;
}

QString linkTarget(const QString& path) {
  struct stat status {};
  // Only the last part of the path is tested. A dangling link also comes back as itself, because
  // realpath needs the target to exist.
  if (::lstat(nativeName(path).constData(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
  char resolved[PATH_MAX];
  if (::realpath(nativeName(path).constData(), resolved) == nullptr) return path;
  return nameFromNative(resolved);
}

int writeProtection(const QString& path) {
  const QByteArray native = nativeName(path);
  // No such file means nothing to protect, so a first save goes through.
  if (::access(native.constData(), W_OK) != 0) return errno == ENOENT ? 0 : errno;
  struct stat status {};
  if (::stat(native.constData(), &status) != 0) return 0;
  // Root passes access() whatever the bits, hence this second test: 0444 & 0222 is 0 and refuses,
  // 0644 & 0222 is 0200 and passes.
  return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ? EACCES : 0;
}

bool folderRefusesNewEntries(const QString& path) {
  if (::access(folderOf(path).constData(), W_OK) == 0) return false;
  // Other errors, such as a missing folder, answer false, so saveFile reports the failed creation
  // instead of writing in place.
  return errno == EACCES || errno == EPERM;
}

NewFile createBeside(const QString& target) {
  const QByteArray native = nativeName(target);
  struct stat status {};
  const bool exists = ::stat(native.constData(), &status) == 0;
  NewFile file;
  // A short name of its own: the target's name may already be as long as a name can be.
  for (int attempt = 0; attempt < 100; ++attempt) {
    // In the target's own folder, because rename cannot cross file systems. A 32-bit number takes
    // at most 7 digits in base 36, so the name stays within 16 characters.
    const QByteArray name = folderOf(target) + "/.pelnovo-" +
                            QByteArray::number(QRandomGenerator::global()->generate(), 36);
    file.descriptor = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (file.descriptor >= 0) {
      file.path = nameFromNative(name);
      // The umask has already trimmed the 0666 given to open, but does not touch fchmod: a 0664
      // target stays 0664 under umask 022. The mask drops the file type, 0100644 becoming 0644.
      if (exists) (void)::fchmod(file.descriptor, status.st_mode & 07777);
      return file;
    }
    // Only a name already taken is worth another random one.
    if (errno != EEXIST) break;
  }
  file.error = errno;
  return file;
}

NewFile openInPlace(const QString& path) {
  NewFile file;
  file.path = path;
  // O_TRUNC discards the old content at the open, which is why writeInPlace makes its backup
  // first.
  file.descriptor =
      ::open(nativeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (file.descriptor < 0) file.error = errno;
  return file;
}

OpenedFile openForWriting(const QString& path) {
  // No O_TRUNC here: the file is emptied only once its descriptor has proved to be a regular file.
  OpenedFile opened = examined(::open(
      nativeName(path).constData(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));
  if (opened.descriptor < 0 || opened.kind != NodeKind::regular) return opened;
  int error = errorOf(::ftruncate(opened.descriptor, 0));
  if (error == 0) {
    // Read first, so that clearing O_NONBLOCK keeps the other status flags.
    const int flags = ::fcntl(opened.descriptor, F_GETFL);
    error = errorOf(flags < 0 ? flags : ::fcntl(opened.descriptor, F_SETFL, flags & ~O_NONBLOCK));
  }
  if (error != 0) {
    closeDescriptor(opened.descriptor);
    opened.descriptor = -1;
    opened.error = error;
  }
  // examined() took the size before the file was emptied.
  opened.size = 0;
  return opened;
}

int writeBytes(int descriptor, const QByteArray& bytes) {
  qsizetype done = 0;
  while (done < bytes.size()) {
    // write may take only part: if 4 of 10 bytes go, the next round starts at offset 4 with 6
    // left. Empty input never enters the loop.
    const ssize_t wrote = ::write(descriptor, bytes.constData() + done,
                                  static_cast<std::size_t>(bytes.size() - done));
    if (wrote < 0 && errno == EINTR) continue;
    // A write of zero bytes would otherwise repeat forever.
    if (wrote <= 0) return wrote < 0 ? errno : ENOSPC;
    done += wrote;
  }
  return 0;
}

int writeAll(int descriptor, const QByteArray& bytes) {
  if (const int error = writeBytes(descriptor, bytes); error != 0) return error;
  // Synced before the caller renames, so that after a power cut the new name does not lead to
  // missing content.
  return errorOf(::fsync(descriptor));
}

int renameEntry(const QString& from, const QString& to) {
  // Replaces an existing `to` in one step; between file systems it fails with EXDEV, which
  // makeBackup tells apart.
  return errorOf(::rename(nativeName(from).constData(), nativeName(to).constData()));
}

int syncFolderOf(const QString& path) {
  const int folder = ::open(folderOf(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return errno;
  // Kept before the close, which could overwrite errno.
  const int synced = errorOf(::fsync(folder));
  ::close(folder);
  return synced;
}

void removeEntry(const QString& path) { ::unlink(nativeName(path).constData()); }

}  // namespace files::system
