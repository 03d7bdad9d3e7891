// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "serial_state.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <limits>

#include "files/native_name.h"
#include "serial_numbers.h"

namespace cli {

namespace {

// The number fills a fixed width, so rewriting it in place never leaves old digits behind and
// no reader ever sees a shorter file.
constexpr int stateDigits = 20;

// Holds an exclusive lock on the file, which it creates if need be, from construction to
// destruction. When opening or locking fails, fd() is -1 and nothing is held.
class LockedFile {
 public:
  explicit LockedFile(const QString& path)
      : fd_(::open(files::nativeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
    if (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~LockedFile() {
    if (fd_ >= 0) ::close(fd_);  // closing drops the lock
  }
  // A copy would close the same descriptor twice.
  LockedFile(const LockedFile&) = delete;
  LockedFile& operator=(const LockedFile&) = delete;

  [[nodiscard]] int fd() const { return fd_; }

 private:
  int fd_;
};

// Reads errno, so call it before anything else can change that.
QString systemError(const QString& path) {
  return QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
}

}  // namespace

// `start` counts only while there is no state file or it is still empty; after that the stored
// number wins.
SerialCounter::SerialCounter(QString stateFile, std::uint64_t start, std::uint64_t step)
    : stateFile_(std::move(stateFile)), next_(start), step_(step) {}

// The mutex keeps threads sharing this counter apart; the file lock does the same between
// processes.
std::variant<std::uint64_t, QString> SerialCounter::reserve() {
  const std::lock_guard lock(mutex_);
  if (!stateFile_.isEmpty()) return fromFile(true);
  return advance(next_);
}

std::variant<std::uint64_t, QString> SerialCounter::peek() {
  const std::lock_guard lock(mutex_);
  // Opening would create the file, so a missing one is answered from memory.
  if (!stateFile_.isEmpty() && QFileInfo::exists(stateFile_)) return fromFile(false);
  return next_;
}

std::variant<std::uint64_t, QString> SerialCounter::advance(std::uint64_t number) {
  // Tested before adding, as the sum would wrap round to a small number already used.
  if (number > std::numeric_limits<std::uint64_t>::max() - step_)
    return QCoreApplication::translate("pelnovo-cli", "serial numbers run out after %1")
        .arg(number);
  next_ = number + step_;
  return number;
}

std::variant<std::uint64_t, QString> SerialCounter::fromFile(bool take) {
  const LockedFile file(stateFile_);
  if (file.fd() < 0) return systemError(stateFile_);
  char text[64] = {};
  const ssize_t got = ::pread(file.fd(), text, sizeof text - 1, 0);
  if (got < 0) return systemError(stateFile_);
  std::uint64_t number = next_;
  if (got > 0) {
    const auto stored = parseNumber(QString::fromLatin1(text, got).trimmed());
    if (!stored)
      return QCoreApplication::translate("pelnovo-cli", "%1: no serial number in it")
          .arg(stateFile_);
    number = *stored;
  }
  if (!take) return number;
  auto reserved = advance(number);
  // Returns before the write, so the file keeps its number.
  if (std::holds_alternative<QString>(reserved)) return reserved;
  // With 41 stored and step 1, this writes 42 after eighteen zeros and hands out 41.
  const QByteArray following =
      QByteArray::number(static_cast<qulonglong>(next_)).rightJustified(stateDigits, '0') + '\n';
  // The number is given out only once its successor is on disk, so a crash cannot issue it twice.
  if (::pwrite(file.fd(), following.constData(), static_cast<std::size_t>(following.size()), 0) !=
          following.size() ||
      ::fsync(file.fd()) != 0)
    return systemError(stateFile_);
  return reserved;
}

}  // namespace cli
