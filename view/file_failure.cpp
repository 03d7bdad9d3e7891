#include "file_failure.h"

#include <QFileInfo>
#include <cerrno>

#include "image_file.h"

namespace view::failure {

QString fullPath(const QString& fileName) { return QFileInfo(fileName).absoluteFilePath(); }

std::filesystem::path nativePath(const QString& fileName) {
  return std::filesystem::path(fileName.toStdU16String());
}

QString systemMessage(const std::error_code& error) {
  return reasonText(QString::fromLocal8Bit(error.message()));
}

// Qt words a few errors its own way and translates some, but errno, read right after the
// call, still holds the system's code. Where the platform reports through another channel and
// leaves errno alone, Qt's text is already the system's.
QString systemReason(int code, const QFileDevice& device) {
  return code != 0 ? systemMessage(std::error_code(code, std::generic_category()))
                   : reasonText(device.errorString());
}

std::optional<QString> openFailure(QFileDevice& device, QIODevice::OpenMode mode) {
  errno = 0;
  if (device.open(mode)) return std::nullopt;
  return systemReason(errno, device);
}

}  // namespace view::failure
