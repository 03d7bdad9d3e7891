// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "file_failure.h"

// The calls into the operating system that the file layer makes, each port in a file of its
// own (file_system_posix.cpp). Errors come back as the system's error numbers.
namespace files::system {

struct OpenedFile {
  int descriptor = -1;
  int error = 0;
  NodeKind kind = NodeKind::regular;
  qint64 size = 0;
};

// Opens without waiting (a named pipe would wait for a writer) and tells what the open
// descriptor is, so that nothing can be swapped in between the look and the read.
[[nodiscard]] OpenedFile openForReading(const QString& path);
// Opens for appending, created with `permissions` (less the umask) when missing; like
// openForReading it never waits and tells what the open descriptor is.
[[nodiscard]] OpenedFile openForAppending(const QString& path, int permissions);
// Opens a file that exists, of any kind, only to lock it, as openForReading does; where a lock
// needs no open handle the file itself may be let go at once, so that the lock never keeps it
// from being replaced.
[[nodiscard]] OpenedFile openToLock(const QString& path);
void closeDescriptor(int descriptor);

// An exclusive lock on the open file against every other open of it, waited for; 0 or the
// system's error number. Closing the descriptor, or unlock(), lets it go.
[[nodiscard]] int lockExclusive(int descriptor);
void unlock(int descriptor);
// The same lock without waiting: 0, lockHeldElsewhere when another open of the file holds it,
// or the system's error number.
inline constexpr int lockHeldElsewhere = -1;
[[nodiscard]] int tryLockExclusive(int descriptor);
// The open file's size now; -1 with errno set when it cannot be told.
[[nodiscard]] qint64 currentSize(int descriptor);
// The bytes at the file's end in one write (no other writer can come between them), not
// synced; 0 or the system's error number.
[[nodiscard]] int appendOnce(int descriptor, const QByteArray& bytes);

// What the name leads to, links followed; nothing when there is no such entry.
[[nodiscard]] std::optional<NodeKind> kindOf(const QString& path);
// Whether the name itself exists, a dangling link included.
[[nodiscard]] bool entryExists(const QString& path);
// The file a link leads to, or the name itself when it is no link.
[[nodiscard]] QString linkTarget(const QString& path);

// 0 when the file may be replaced; else why not. A file without any write permission bit is
// write-protected for every user, root included, as the command line has always held it.
[[nodiscard]] int writeProtection(const QString& path);
// Whether the folder that would hold `path` refuses new entries to this process.
[[nodiscard]] bool folderRefusesNewEntries(const QString& path);

// A new, empty file beside `target`, with the permissions of `target` when it exists.
struct NewFile {
  int descriptor = -1;
  int error = 0;
  QString path;
};
[[nodiscard]] NewFile createBeside(const QString& target);
// Opens `path` for writing from its start, emptying it, creating it when absent.
[[nodiscard]] NewFile openInPlace(const QString& path);

// Opens `path` for writing without waiting (a named pipe would wait for a reader), creating
// it when absent, and tells what the open descriptor is. Only a regular file is emptied and
// left blocking; anything else is left as it was, for the caller to refuse.
[[nodiscard]] OpenedFile openForWriting(const QString& path);

// Every byte to the file, left to the system to put on the disk; 0 or the system's error number.
[[nodiscard]] int writeBytes(int descriptor, const QByteArray& bytes);
// Every byte onto the disk; 0 or the system's error number.
[[nodiscard]] int writeAll(int descriptor, const QByteArray& bytes);
[[nodiscard]] int renameEntry(const QString& from, const QString& to);
// The folder that holds `path` onto the disk, so that a rename in it outlives a power cut.
[[nodiscard]] int syncFolderOf(const QString& path);
void removeEntry(const QString& path);

}  // namespace files::system
