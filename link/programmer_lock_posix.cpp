// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <utility>

#include "programmer_lock.h"

namespace hidlink {

namespace {
// Long keys are hashed: a file name has at most 255 bytes.
constexpr qsizetype readableKeyAtMost = 120;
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

QString ProgrammerLock::lockFileFor(const QString& key) {
  // Percent-encoding leaves only letters, digits and "-._~%": no "/", no "..", no NUL.
  QString name = QString::fromLatin1(key.toUtf8().toPercentEncoding());
  if (name.isEmpty() || name.size() > readableKeyAtMost || name.startsWith(QLatin1Char('.')))
    name = QString::fromLatin1(
        QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex());
  // Asked of the environment: Qt's own fallback warns on standard error, which -q keeps quiet.
  QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (folder.isEmpty()) folder = QDir::tempPath() + QStringLiteral("/pelnovo-%1").arg(::getuid());
  return folder + QStringLiteral("/pelnovo/") + name + QStringLiteral(".lock");
}

ProgrammerLock ProgrammerLock::unshared() { return {Outcome::taken, -1, {}}; }

ProgrammerLock ProgrammerLock::forProgrammer(const QString& key) {
  const QString file = lockFileFor(key);
  if (!QDir().mkpath(QFileInfo(file).path()))
    return {Outcome::failed, -1, QStringLiteral("%1: cannot create the folder").arg(file)};
  // Never through a link: the folder may be shared when there is no runtime folder.
  const int fd = ::open(QFile::encodeName(file).constData(),
                        O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0)
    return {Outcome::failed, -1,
            QStringLiteral("%1: %2").arg(file, QString::fromLocal8Bit(std::strerror(errno)))};
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return {Outcome::taken, fd, {}};
  const int error = errno;
  ::close(fd);
  if (error == EWOULDBLOCK) return {Outcome::busy, -1, {}};
  return {Outcome::failed, -1,
          QStringLiteral("%1: %2").arg(file, QString::fromLocal8Bit(std::strerror(error)))};
}

}  // namespace hidlink
