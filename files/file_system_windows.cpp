// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#define WIN32_LEAN_AND_MEAN
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

#include "file_system.h"

// Names go to the system in UTF-16, as QString holds them, so that every name a user can
// type opens. A descriptor is the C runtime's wrapping of the system's handle: closing it
// closes the handle and lets go of its locks.
namespace files::system {

namespace {

constexpr DWORD shareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// Far past any data, so that the lock keeps no reader from the file's bytes: Windows locks
// ranges against every other handle, this process's own included.
constexpr DWORD lockOffsetHigh = 0x7FFFFFFF;

// The error numbers the rest of the file layer words, for the system's errors they stand for.
int errorNumber(DWORD error) {
  switch (error) {
    case ERROR_SUCCESS:
      return 0;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_NETWORK_ACCESS_DENIED:
      return EACCES;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_PIPE_BUSY:
      return EBUSY;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_NOT_SAME_DEVICE:
      return EXDEV;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_FILENAME_EXCED_RANGE:
      return ENAMETOOLONG;
    case ERROR_INVALID_NAME:
    case ERROR_DIRECTORY:
      return EINVAL;
    case ERROR_DIR_NOT_EMPTY:
      return ENOTEMPTY;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return ENOMEM;
    case ERROR_TOO_MANY_OPEN_FILES:
      return EMFILE;
    default:
      return EIO;
  }
}

int lastError() { return errorNumber(::GetLastError()); }

std::wstring wide(const QString& path) { return QDir::toNativeSeparators(path).toStdWString(); }

// The C runtime wraps only the handles of files, pipes and character devices; a HID device's
// handle gets a number of this layer's own, far above any the runtime gives, and so does a
// lock that holds no handle (a null one).
class OwnDescriptors {
 public:
  static constexpr int first = 1 << 24;

  int add(HANDLE handle) {
    const std::lock_guard guard(mutex_);
    handles_[next_] = handle;
    return next_++;
  }
  [[nodiscard]] HANDLE handle(int descriptor) {
    const std::lock_guard guard(mutex_);
    const auto found = handles_.find(descriptor);
    return found == handles_.end() ? INVALID_HANDLE_VALUE : found->second;
  }
  void close(int descriptor) {
    const std::lock_guard guard(mutex_);
    const auto found = handles_.find(descriptor);
    if (found == handles_.end()) return;
    if (found->second != nullptr) ::CloseHandle(found->second);
    handles_.erase(found);
  }

 private:
  std::mutex mutex_;
  std::map<int, HANDLE> handles_;
  int next_ = first;
};

OwnDescriptors& ownDescriptors() {
  static OwnDescriptors descriptors;
  return descriptors;
}

int descriptorFor(HANDLE handle, int flags) {
  const int descriptor = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), flags);
  return descriptor >= 0 ? descriptor : ownDescriptors().add(handle);
}

HANDLE handleOf(int descriptor) {
  if (descriptor >= OwnDescriptors::first) return ownDescriptors().handle(descriptor);
  return reinterpret_cast<HANDLE>(::_get_osfhandle(descriptor));
}

QString folderOf(const QString& path) {
  const QString native = QDir::toNativeSeparators(path);
  const qsizetype slash = native.lastIndexOf(QLatin1Char('\\'));
  return slash < 0 ? QStringLiteral(".") : native.first(slash + 1);
}

NodeKind kindOfHandle(HANDLE handle) {
  switch (::GetFileType(handle)) {
    case FILE_TYPE_CHAR:
      return NodeKind::characterDevice;
    case FILE_TYPE_PIPE:
      return NodeKind::namedPipe;
    case FILE_TYPE_DISK:
      break;
    default:
      return NodeKind::other;
  }
  BY_HANDLE_FILE_INFORMATION information{};
  if (!::GetFileInformationByHandle(handle, &information)) return NodeKind::other;
  return (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? NodeKind::directory
                                                                        : NodeKind::regular;
}

// What the open handle is, looked at through the handle itself, as a descriptor.
OpenedFile examined(HANDLE handle, int flags) {
  OpenedFile opened;
  if (handle == INVALID_HANDLE_VALUE) {
    opened.error = lastError();
    return opened;
  }
  opened.kind = kindOfHandle(handle);
  LARGE_INTEGER size{};
  if (opened.kind == NodeKind::regular && ::GetFileSizeEx(handle, &size))
    opened.size = size.QuadPart;
  opened.descriptor = descriptorFor(handle, flags);
  return opened;
}

HANDLE openHandle(const QString& path, DWORD access, DWORD disposition, DWORD flags = 0) {
  return ::CreateFileW(wide(path).c_str(), access, shareAll, nullptr, disposition,
                       FILE_ATTRIBUTE_NORMAL | flags, nullptr);
}

int truncated(HANDLE handle) {
  LARGE_INTEGER start{};
  if (!::SetFilePointerEx(handle, start, nullptr, FILE_BEGIN) || !::SetEndOfFile(handle))
    return lastError();
  return 0;
}

// Locks are mutexes with names, which the system keeps for every process and user and lets
// go when their holder ends, a crash included. A file on a disk is named by its identity, so
// that every path and link to it meets one lock and no lock holds the file itself open: an
// open handle would keep a save from replacing the file while its lock is held. A device has
// no identity and is named by the path it was opened by, in any letter case. A mutex lets the
// thread that holds it take it again, so this process's own holders are kept here as well.
class NamedLocks {
 public:
  void opened(int descriptor, const QString& name) {
    const std::lock_guard guard(mutex_);
    names_[descriptor] = QStringLiteral("Global\\pelnovo-lock:") + name;
  }

  [[nodiscard]] bool isNamed(int descriptor) {
    const std::lock_guard guard(mutex_);
    return names_.contains(descriptor);
  }

  // 0, lockHeldElsewhere, or the system's error number.
  int lock(int descriptor, DWORD waitMs) {
    std::unique_lock guard(mutex_);
    const QString name = names_.at(descriptor);
    for (const auto& [holder, mutex] : held_)
      if (names_.at(holder) == name) return lockHeldElsewhere;
    guard.unlock();
    const HANDLE mutex =
        ::CreateMutexW(nullptr, FALSE, reinterpret_cast<const wchar_t*>(name.utf16()));
    if (mutex == nullptr) return lastError();
    const DWORD waited = ::WaitForSingleObject(mutex, waitMs);
    // Abandoned: its holder ended without letting go, and it is ours now.
    if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) {
      ::CloseHandle(mutex);
      return waited == WAIT_TIMEOUT ? lockHeldElsewhere : lastError();
    }
    guard.lock();
    held_[descriptor] = mutex;
    return 0;
  }

  void unlock(int descriptor) {
    const std::lock_guard guard(mutex_);
    const auto found = held_.find(descriptor);
    if (found == held_.end()) return;
    ::ReleaseMutex(found->second);
    ::CloseHandle(found->second);
    held_.erase(found);
  }

  void closed(int descriptor) {
    unlock(descriptor);
    const std::lock_guard guard(mutex_);
    names_.erase(descriptor);
  }

 private:
  std::mutex mutex_;
  std::map<int, QString> names_;  // the lockable files open, by descriptor
  std::map<int, HANDLE> held_;    // their mutexes, while locked
};

NamedLocks& namedLocks() {
  static NamedLocks locks;
  return locks;
}

int lockFile(int descriptor, DWORD flags) {
  OVERLAPPED range{};
  range.OffsetHigh = lockOffsetHigh;
  if (::LockFileEx(handleOf(descriptor), LOCKFILE_EXCLUSIVE_LOCK | flags, 0, 1, 0, &range))
    return 0;
  return ::GetLastError() == ERROR_LOCK_VIOLATION ? lockHeldElsewhere : lastError();
}

// The volume and the file's index on it, which every path and link to the file shares; empty
// for what is no file on a disk.
QString identityOf(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION information{};
  if (::GetFileType(handle) != FILE_TYPE_DISK ||
      !::GetFileInformationByHandle(handle, &information))
    return {};
  const quint64 index = (quint64{information.nFileIndexHigh} << 32) | information.nFileIndexLow;
  return QStringLiteral("file:%1:%2")
      .arg(information.dwVolumeSerialNumber, 8, 16, QLatin1Char('0'))
      .arg(index, 16, 16, QLatin1Char('0'));
}

QString deviceLockName(const QString& path) {
  // A backslash would name a namespace: the path goes in with slashes.
  return QDir::toNativeSeparators(path).toLower().replace(QLatin1Char('\\'), QLatin1Char('/'));
}

}  // namespace

// Opening never waits on Windows: a pipe without a free instance fails at once.
OpenedFile openForReading(const QString& path) {
  return examined(openHandle(path, GENERIC_READ, OPEN_EXISTING), _O_RDONLY | _O_BINARY);
}

// A file on a disk is let go at once, its lock kept by its identity alone; a device stays open.
OpenedFile openToLock(const QString& path) {
  OpenedFile opened = openForReading(path);
  if (opened.descriptor < 0) return opened;
  const QString identity = identityOf(handleOf(opened.descriptor));
  if (identity.isEmpty()) {
    namedLocks().opened(opened.descriptor, deviceLockName(path));
    return opened;
  }
  ::_close(opened.descriptor);
  opened.descriptor = ownDescriptors().add(nullptr);
  namedLocks().opened(opened.descriptor, identity);
  return opened;
}

// Appending only: the system puts each write at the end, whoever else appends.
OpenedFile openForAppending(const QString& path, int permissions) {
  (void)permissions;  // Windows gives a new file the folder's rights
  const OpenedFile opened = examined(openHandle(path, GENERIC_READ | FILE_APPEND_DATA, OPEN_ALWAYS),
                                     _O_APPEND | _O_BINARY);
  if (opened.descriptor >= 0)
    if (const QString identity = identityOf(handleOf(opened.descriptor)); !identity.isEmpty())
      namedLocks().opened(opened.descriptor, identity);
  return opened;
}

void closeDescriptor(int descriptor) {
  namedLocks().closed(descriptor);
  if (descriptor >= OwnDescriptors::first)
    ownDescriptors().close(descriptor);
  else
    ::_close(descriptor);
}

int lockExclusive(int descriptor) {
  const int result = namedLocks().isNamed(descriptor) ? namedLocks().lock(descriptor, INFINITE)
                                                      : lockFile(descriptor, 0);
  // Only this process's own other holder can stand in the way of a wait.
  return result == lockHeldElsewhere ? EDEADLK : result;
}

int tryLockExclusive(int descriptor) {
  if (namedLocks().isNamed(descriptor)) return namedLocks().lock(descriptor, 0);
  return lockFile(descriptor, LOCKFILE_FAIL_IMMEDIATELY);
}

void unlock(int descriptor) {
  if (namedLocks().isNamed(descriptor)) return namedLocks().unlock(descriptor);
  OVERLAPPED range{};
  range.OffsetHigh = lockOffsetHigh;
  (void)::UnlockFileEx(handleOf(descriptor), 0, 1, 0, &range);
}

qint64 currentSize(int descriptor) {
  LARGE_INTEGER size{};
  if (::GetFileSizeEx(handleOf(descriptor), &size)) return size.QuadPart;
  errno = lastError();
  return -1;
}

int appendOnce(int descriptor, const QByteArray& bytes) {
  DWORD wrote = 0;
  if (!::WriteFile(handleOf(descriptor), bytes.constData(), static_cast<DWORD>(bytes.size()),
                   &wrote, nullptr))
    return lastError();
  return wrote == static_cast<DWORD>(bytes.size()) ? 0 : ENOSPC;
}

// Opened without access, so that the name's target (a link's too) tells its kind.
std::optional<NodeKind> kindOf(const QString& path) {
  const HANDLE handle = openHandle(path, 0, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
  if (handle != INVALID_HANDLE_VALUE) {
    const NodeKind kind = kindOfHandle(handle);
    ::CloseHandle(handle);
    return kind;
  }
  const DWORD attributes = ::GetFileAttributesW(wide(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return std::nullopt;
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? NodeKind::directory : NodeKind::regular;
}

bool entryExists(const QString& path) {
  return ::GetFileAttributesW(wide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

QString linkTarget(const QString& path) {
  const DWORD attributes = ::GetFileAttributesW(wide(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
    return path;
  const HANDLE handle = openHandle(path, 0, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
  if (handle == INVALID_HANDLE_VALUE) return path;
  wchar_t target[32768];
  const DWORD length = ::GetFinalPathNameByHandleW(handle, target, 32768, FILE_NAME_NORMALIZED);
  ::CloseHandle(handle);
  if (length == 0 || length >= 32768) return path;
  QString resolved = QString::fromWCharArray(target, static_cast<qsizetype>(length));
  if (resolved.startsWith(QLatin1String("\\\\?\\UNC\\")))
    resolved = QStringLiteral("\\\\") + resolved.sliced(8);
  else if (resolved.startsWith(QLatin1String("\\\\?\\")))
    resolved = resolved.sliced(4);
  return QDir::fromNativeSeparators(resolved);
}

// The read-only attribute is Windows' write protection; a file this user may not write is
// protected as well.
int writeProtection(const QString& path) {
  const DWORD attributes = ::GetFileAttributesW(wide(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return 0;
  if ((attributes & FILE_ATTRIBUTE_READONLY) != 0 && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
    return EACCES;
  const HANDLE handle = openHandle(path, GENERIC_WRITE, OPEN_EXISTING);
  if (handle != INVALID_HANDLE_VALUE) {
    ::CloseHandle(handle);
    return 0;
  }
  return ::GetLastError() == ERROR_ACCESS_DENIED ? EACCES : 0;
}

bool folderRefusesNewEntries(const QString& path) {
  const QString probe = folderOf(path) + QStringLiteral(".pelnovo-probe-") +
                        QString::number(QRandomGenerator::global()->generate(), 36);
  const HANDLE handle = openHandle(probe, GENERIC_WRITE, CREATE_NEW, FILE_FLAG_DELETE_ON_CLOSE);
  if (handle != INVALID_HANDLE_VALUE) {
    ::CloseHandle(handle);
    return false;
  }
  return ::GetLastError() == ERROR_ACCESS_DENIED;
}

NewFile createBeside(const QString& target) {
  NewFile file;
  // A short name of its own: the target's name may already be as long as a name can be.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const QString name = folderOf(target) + QStringLiteral(".pelnovo-") +
                         QString::number(QRandomGenerator::global()->generate(), 36);
    const HANDLE handle = openHandle(name, GENERIC_WRITE, CREATE_NEW);
    if (handle != INVALID_HANDLE_VALUE) {
      file.descriptor = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY);
      file.path = QDir::fromNativeSeparators(name);
      if (file.descriptor < 0) ::CloseHandle(handle);
      return file;
    }
    if (::GetLastError() != ERROR_FILE_EXISTS) break;
  }
  file.error = lastError();
  return file;
}

NewFile openInPlace(const QString& path) {
  NewFile file;
  file.path = path;
  const OpenedFile opened =
      examined(openHandle(path, GENERIC_WRITE, OPEN_ALWAYS), _O_WRONLY | _O_BINARY);
  file.descriptor = opened.descriptor;
  file.error = opened.error;
  if (file.descriptor >= 0) {
    if (const int error = truncated(handleOf(file.descriptor)); error != 0) {
      closeDescriptor(file.descriptor);
      file.descriptor = -1;
      file.error = error;
    }
  }
  return file;
}

OpenedFile openForWriting(const QString& path) {
  OpenedFile opened = examined(openHandle(path, GENERIC_WRITE, OPEN_ALWAYS), _O_WRONLY | _O_BINARY);
  if (opened.descriptor < 0 || opened.kind != NodeKind::regular) return opened;
  if (const int error = truncated(handleOf(opened.descriptor)); error != 0) {
    closeDescriptor(opened.descriptor);
    opened.descriptor = -1;
    opened.error = error;
  }
  opened.size = 0;
  return opened;
}

int writeBytes(int descriptor, const QByteArray& bytes) {
  qsizetype done = 0;
  while (done < bytes.size()) {
    DWORD wrote = 0;
    const auto chunk = static_cast<DWORD>(std::min<qsizetype>(bytes.size() - done, 1 << 30));
    if (!::WriteFile(handleOf(descriptor), bytes.constData() + done, chunk, &wrote, nullptr))
      return lastError();
    if (wrote == 0) return ENOSPC;
    done += wrote;
  }
  return 0;
}

int writeAll(int descriptor, const QByteArray& bytes) {
  if (const int error = writeBytes(descriptor, bytes); error != 0) return error;
  return ::FlushFileBuffers(handleOf(descriptor)) ? 0 : lastError();
}

namespace {

constexpr int renameNotTaken = -1;
// MinGW's headers give it only to builds that require Windows 10 1709 or later; older systems
// refuse it as an unknown class.
constexpr auto fileRenameInfoEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(22);

// The whole path, in the form that takes any length, as the rename by handle wants it.
std::wstring verbatim(const QString& path) {
  const QString absolute = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
  if (absolute.startsWith(QLatin1String("\\\\?\\"))) return absolute.toStdWString();
  if (absolute.startsWith(QLatin1String("\\\\")))
    return (QStringLiteral("\\\\?\\UNC\\") + absolute.sliced(2)).toStdWString();
  return (QStringLiteral("\\\\?\\") + absolute).toStdWString();
}

// The rename of POSIX, which replaces a target that other programs hold open (Windows 10 and
// later, on NTFS): 0, the system's error number, or renameNotTaken where the system or the
// file system does not take it.
int renamedAsPosixDoes(const QString& from, const QString& to) {
  const HANDLE handle = openHandle(from, DELETE | GENERIC_WRITE, OPEN_EXISTING);
  if (handle == INVALID_HANDLE_VALUE) return renameNotTaken;
  const std::wstring name = verbatim(to);
  const DWORD nameBytes = static_cast<DWORD>(name.size() * sizeof(wchar_t));
  std::vector<char> buffer(sizeof(FILE_RENAME_INFO) + nameBytes);
  auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
  rename->Flags = FILE_RENAME_FLAG_REPLACE_IF_EXISTS | FILE_RENAME_FLAG_POSIX_SEMANTICS;
  rename->FileNameLength = nameBytes;
  std::memcpy(rename->FileName, name.data(), nameBytes);
  int result = renameNotTaken;
  if (::SetFileInformationByHandle(handle, fileRenameInfoEx, rename,
                                   static_cast<DWORD>(buffer.size())))
    result = ::FlushFileBuffers(handle) ? 0 : lastError();
  ::CloseHandle(handle);
  return result;
}

}  // namespace

// One step that replaces the target; written through, so that the new name is on the disk
// when it returns. Where the POSIX rename is not taken (FAT, Wine) the classic move, which
// fails while any program has the target open: one that looks for a moment (a virus scanner,
// the search indexer, another run reading the file) is waited for, up to a second. Windows
// words a name longer than a folder entry takes as a bad or missing name, and a folder in the
// way as access denied; the user reads what is really wrong.
int renameEntry(const QString& from, const QString& to) {
  constexpr qsizetype longestName = 255;
  if (QFileInfo(to).fileName().size() > longestName) return ENAMETOOLONG;
  if (kindOf(to) == NodeKind::directory) return EISDIR;
  if (const int result = renamedAsPosixDoes(from, to); result != renameNotTaken) return result;
  constexpr int tries = 50;
  constexpr DWORD pauseMs = 20;
  for (int attempt = 1;; ++attempt) {
    if (::MoveFileExW(wide(from).c_str(), wide(to).c_str(),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      return 0;
    const DWORD error = ::GetLastError();
    const bool heldOpen = error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION;
    if (!heldOpen || attempt == tries || !entryExists(to)) return errorNumber(error);
    ::Sleep(pauseMs);
  }
}

// A rename written through is already on the disk; Windows has no folder to flush.
int syncFolderOf(const QString& path) {
  (void)path;
  return 0;
}

void removeEntry(const QString& path) { ::DeleteFileW(wide(path).c_str()); }

}  // namespace files::system
