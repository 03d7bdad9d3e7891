// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shared_file.h"

#include <cerrno>
#include <utility>

#include "file_system.h"
#include "regular_open.h"

namespace files {

namespace {

// Ties a file descriptor to an object that closes it, and turns the codes of the system calls into
// FileFailure values that carry the path. A SharedFile comes from open or openToLock; lock and
// tryLock then hand out Lock objects that borrow its descriptor without owning it. A Lock
// therefore has to be destroyed before the SharedFile it came from, or it would unlock a closed
// descriptor.
FileFailure failed(FileStep step, const QString& path, int code,
                   NodeKind kind = NodeKind::regular) {
  return {step, code, kind, path};
}

}  // namespace

SharedFile::SharedFile(int descriptor, QString path)
    : descriptor_(descriptor), path_(std::move(path)) {}

// The source is left with -1, which its destructor skips, so the descriptor is closed once.
SharedFile::SharedFile(SharedFile&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), path_(std::move(other.path_)) {}

SharedFile::~SharedFile() {
  if (descriptor_ >= 0) system::closeDescriptor(descriptor_);
}

std::variant<SharedFile, FileFailure> SharedFile::open(const QString& path, int permissions) {
  const system::OpenedFile opened = system::openForAppending(path, permissions);
  // A refusal needs no clean-up here, as refusedOpen has already closed a descriptor of the wrong
  // kind.
  if (auto refused = refusedOpen(opened, path, FileStep::create)) return *std::move(refused);
  return SharedFile(opened.descriptor, path);
}

std::variant<SharedFile, FileFailure> SharedFile::openToLock(const QString& path) {
  const system::OpenedFile opened = system::openToLock(path);
  if (opened.descriptor < 0) return failed(FileStep::open, path, opened.error);
  return SharedFile(opened.descriptor, path);
}

SharedFile::Lock::Lock(Lock&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}

// Releases the lock but leaves the descriptor open, so the same SharedFile can be locked again.
SharedFile::Lock::~Lock() {
  if (descriptor_ >= 0) system::unlock(descriptor_);
}

std::variant<SharedFile::Lock, FileFailure> SharedFile::lock() const {
  if (const int code = system::lockExclusive(descriptor_); code != 0)
    return failed(FileStep::open, path_, code);
  return Lock(descriptor_);
}

std::variant<std::optional<SharedFile::Lock>, FileFailure> SharedFile::tryLock() const {
  const int code = system::tryLockExclusive(descriptor_);
  // A lock held elsewhere is an ordinary outcome, so it is sorted out before the remaining nonzero
  // codes become failures.
  if (code == system::lockHeldElsewhere) return std::nullopt;
  if (code != 0) return failed(FileStep::open, path_, code);
  return Lock(descriptor_);
}

std::variant<qint64, FileFailure> SharedFile::size() const {
  const qint64 size = system::currentSize(descriptor_);
  // The negative size carries no reason, so errno is read at once, before another call can change
  // it.
  if (size < 0) return failed(FileStep::read, path_, errno);
  return size;
}

std::optional<FileFailure> SharedFile::append(const QByteArray& bytes) const {
  if (const int code = system::appendOnce(descriptor_, bytes); code != 0)
    return failed(FileStep::write, path_, code);
  return std::nullopt;
}

}  // namespace files
