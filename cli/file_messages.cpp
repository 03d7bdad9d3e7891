/*
 * Moves whole files between disk or the standard streams and memory, and returns either the result
 * or a sentence naming what failed. Input is opened by descriptor, checked to be a regular file
 * and only then read through a shared size-limited reader. Output goes to a temporary file that
 * replaces the target at the end. The name "-" skips the file checks on both paths and uses the
 * standard streams.
 */
#include "file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <cerrno>
#include <cstring>

namespace cli {

namespace {

// Reads errno, so it has to run before another system call can change it.
QString systemReason() { return QString::fromLocal8Bit(std::strerror(errno)); }

std::variant<QByteArray, QString> readAll(QFile& file, const QString& name) {
  // Asks for one byte more than the limit: a result longer than the limit proves the input too
  // large without reading the rest of it.
  QByteArray bytes = file.read(inputLimitBytes + 1);
  if (file.error() != QFileDevice::NoError)
    return QCoreApplication::translate("pelnovo-cli", "%1: %2").arg(name, file.errorString());
  if (bytes.size() > inputLimitBytes)
    return QCoreApplication::translate("pelnovo-cli", "%1: larger than any image").arg(name);
  return bytes;
}

}  // namespace

std::variant<QByteArray, QString> readInputFile(const QString& path) {
  QFile file;
  if (path == QLatin1String("-")) {
    if (!file.open(stdin, QIODevice::ReadOnly))
      return QCoreApplication::translate("pelnovo-cli", "standard input: cannot read");
    return readAll(file, QCoreApplication::translate("pelnovo-cli", "standard input"));
  }
  // Non-blocking, so that opening a FIFO cannot hang before its type is seen.
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return QCoreApplication::translate("pelnovo-cli", "%1: %2").arg(path, systemReason());
  struct stat status {};
  // Checks the descriptor already open, not the path, so the file whose type is tested is the very
  // one that is read.
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    return QCoreApplication::translate("pelnovo-cli", "%1: not a regular file").arg(path);
  }
  // On success the QFile owns the descriptor and closes it; on failure it is still this function's
  // to close.
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return QCoreApplication::translate("pelnovo-cli", "%1: %2").arg(path, file.errorString());
  }
  return readAll(file, path);
}

// Follows symbolic links, so a link to a regular file passes. A path that cannot be examined gives
// false.
bool existsButNotRegular(const QString& path) {
  struct stat status {};
  return ::stat(QFile::encodeName(path).constData(), &status) == 0 && !S_ISREG(status.st_mode);
}

std::optional<QString> writeOutputFile(const QString& path, const QByteArray& bytes) {
  if (path == QLatin1String("-")) {
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.flush())
      return QCoreApplication::translate("pelnovo-cli", "standard output: cannot write");
    return std::nullopt;
  }
  if (existsButNotRegular(path))
    return QCoreApplication::translate("pelnovo-cli", "%1: not a regular file").arg(path);
  QSaveFile file(path);
  // A failure before commit() leaves the old file as it was, because the temporary file is dropped
  // with the QSaveFile.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
    return QCoreApplication::translate("pelnovo-cli", "%1: %2").arg(path, file.errorString());
  return std::nullopt;
}

}  // namespace cli
