// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <QDir>
#include <algorithm>
#include <map>
#include <mutex>
#include <utility>

#include "hid_devices_windows.h"
#include "programmer_lock.h"

namespace hidlink {

namespace {

// A lock's handle, kept here under a small number that stands in the lock for it.
struct Held {
  HANDLE handle = nullptr;
  QString mutexName;  // empty for a file's lock
};

std::mutex heldMutex;
std::map<int, Held> held;
int nextToken = 0;

int keep(Held lock) {
  const std::lock_guard guard(heldMutex);
  held.emplace(++nextToken, std::move(lock));
  return nextToken;
}

// A mutex lets the thread that holds it take it again: within this process the table says.
bool heldHere(const QString& mutexName) {
  const std::lock_guard guard(heldMutex);
  return std::any_of(held.begin(), held.end(),
                     [&](const auto& entry) { return entry.second.mutexName == mutexName; });
}

void release(int token) {
  Held lock;
  {
    const std::lock_guard guard(heldMutex);
    const auto found = held.find(token);
    if (found == held.end()) return;
    lock = found->second;
    held.erase(found);
  }
  if (!lock.mutexName.isEmpty()) ::ReleaseMutex(lock.handle);
  ::CloseHandle(lock.handle);  // a file's lock goes with its handle
}

QString describe(const QString& path, DWORD error) {
  return QStringLiteral("%1: %2").arg(path, QString::fromStdString(windows::errorText(error)));
}

const wchar_t* wide(const QString& text) { return reinterpret_cast<const wchar_t*>(text.utf16()); }

// Far past any data, so that the lock keeps no reader from the file's bytes: Windows locks
// ranges against every other handle, this process's own included.
constexpr DWORD lockOffsetHigh = 0x7FFFFFFF;

}  // namespace

ProgrammerLock::ProgrammerLock(Outcome outcome, int fd, QString problem)
    : outcome_(outcome), fd_(fd), problem_(std::move(problem)) {}

ProgrammerLock::ProgrammerLock(ProgrammerLock&& other) noexcept
    : outcome_(other.outcome_),
      fd_(std::exchange(other.fd_, -1)),
      problem_(std::move(other.problem_)) {}

ProgrammerLock& ProgrammerLock::operator=(ProgrammerLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) release(fd_);
    outcome_ = other.outcome_;
    fd_ = std::exchange(other.fd_, -1);
    problem_ = std::move(other.problem_);
  }
  return *this;
}

ProgrammerLock::~ProgrammerLock() {
  if (fd_ >= 0) release(fd_);
}

ProgrammerLock ProgrammerLock::unshared() { return {Outcome::taken, -1, {}}; }

// A file (a virtual chip's) is locked itself. A device cannot carry a file lock: its lock is
// a mutex named after its interface path, which the system makes the same for every process
// and user (in any letter case), and which is let go when its holder ends, a crash included.
ProgrammerLock ProgrammerLock::onFile(const QString& path) {
  const QString native = QDir::toNativeSeparators(path);
  HANDLE file = ::CreateFileW(wide(native), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    // The system's own keyboards and mice open for no reading; they exist all the same.
    file = ::CreateFileW(wide(native), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
      return {Outcome::failed, -1, describe(path, ::GetLastError())};
  }
  BY_HANDLE_FILE_INFORMATION information{};
  // Only a file system's file tells its file information; a device does not.
  if (::GetFileType(file) == FILE_TYPE_DISK && ::GetFileInformationByHandle(file, &information)) {
    OVERLAPPED range{};
    range.OffsetHigh = lockOffsetHigh;
    if (::LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &range))
      return {Outcome::taken, keep({file, {}}), {}};
    const DWORD error = ::GetLastError();
    ::CloseHandle(file);
    if (error == ERROR_LOCK_VIOLATION) return {Outcome::busy, -1, {}};
    return {Outcome::failed, -1, describe(path, error)};
  }
  ::CloseHandle(file);
  // A backslash would name a namespace: the path goes in with slashes.
  const QString name = QStringLiteral("Global\\pelnovo-programmer:") +
                       native.toLower().replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (heldHere(name)) return {Outcome::busy, -1, {}};
  HANDLE mutex = ::CreateMutexW(nullptr, FALSE, wide(name));
  if (mutex == nullptr) return {Outcome::failed, -1, describe(path, ::GetLastError())};
  const DWORD waited = ::WaitForSingleObject(mutex, 0);
  // An abandoned mutex was held by a process that ended without letting go: it is ours now.
  if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED)
    return {Outcome::taken, keep({mutex, name}), {}};
  ::CloseHandle(mutex);
  return {Outcome::busy, -1, {}};
}

}  // namespace hidlink
