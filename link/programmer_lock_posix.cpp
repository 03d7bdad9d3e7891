// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstring>
#include <utility>

#include "programmer_lock.h"

namespace hidlink {

namespace {
QString describe(const QString& path, int error) {
  return QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(error)));
}
}  // namespace

ProgrammerLock::ProgrammerLock(Outcome outcome, int fd, QString problem)
    : outcome_(outcome), fd_(fd), problem_(std::move(problem)) {}

ProgrammerLock::ProgrammerLock(ProgrammerLock&& other) noexcept
    : outcome_(other.outcome_),
      fd_(std::exchange(other.fd_, -1)),
      problem_(std::move(other.problem_)) {}

ProgrammerLock& ProgrammerLock::operator=(ProgrammerLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    outcome_ = other.outcome_;
    fd_ = std::exchange(other.fd_, -1);
    problem_ = std::move(other.problem_);
  }
  return *this;
}

ProgrammerLock::~ProgrammerLock() {
  if (fd_ >= 0) ::close(fd_);  // releases the lock
}

ProgrammerLock ProgrammerLock::unshared() { return {Outcome::taken, -1, {}}; }

ProgrammerLock ProgrammerLock::onFile(const QString& path) {
  // Reading only, as any user allowed near the programmer may; without waiting on a device
  // or a pipe, and never making a device node our controlling terminal.
  const int fd =
      ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return {Outcome::failed, -1, describe(path, errno)};
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return {Outcome::taken, fd, {}};
  const int error = errno;
  ::close(fd);
  if (error == EWOULDBLOCK) return {Outcome::busy, -1, {}};
  return {Outcome::failed, -1, describe(path, error)};
}

}  // namespace hidlink
