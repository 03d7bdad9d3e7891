#include "image_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <filesystem>
#include <new>
#include <system_error>

#include "hex_document.h"
#include "image_file_texts.h"

namespace view {

namespace {

using namespace filetext;

template <typename... Texts>
QString formatted(const char* format, const Texts&... arguments) {
  return QString::asprintf(format, arguments.toUtf8().constData()...);
}

QString fullPath(const QString& fileName) { return QFileInfo(fileName).absoluteFilePath(); }

std::filesystem::path nativePath(const QString& fileName) {
  return std::filesystem::path(fileName.toStdU16String());
}

QString systemMessage(const std::error_code& error) {
  return reasonText(QString::fromLocal8Bit(error.message()));
}

// Why the call just made on `device` failed, in the system's words. Qt words a few errors its
// own way and translates some, but errno, read right after the call, still holds the system's
// code. Where the platform reports through another channel and leaves errno alone, Qt's text
// is already the system's.
QString systemReason(int code, const QFileDevice& device) {
  return code != 0 ? systemMessage(std::error_code(code, std::generic_category()))
                   : reasonText(device.errorString());
}

[[nodiscard]] std::optional<QString> openFailure(QFileDevice& device, QIODevice::OpenMode mode) {
  errno = 0;
  if (device.open(mode)) return std::nullopt;
  return systemReason(errno, device);
}

bool isWritable(const QString& fileName) {
  QFile probe(fileName);
  return probe.open(QIODevice::ReadWrite | QIODevice::ExistingOnly);
}

// The whole file as its size gives it; a file that yields less is an error, not a short image.
FileError readContent(QFile& file, QByteArray& content) {
  const auto size = static_cast<qsizetype>(file.size());
  if (size != file.size()) return QString::fromLatin1(outOfMemory);
  try {
    content.resize(size);
  } catch (const std::bad_alloc&) {
    return QString::fromLatin1(outOfMemory);
  }
  if (file.read(content.data(), size) != size) return QString::fromLatin1(streamReadError);
  return std::nullopt;
}

// The earlier file becomes the backup, in place of an older one.
FileError makeBackup(const QString& fileName, const QString& backupName) {
  if (QFileInfo::exists(backupName)) {
    QFile older(backupName);
    errno = 0;
    if (!older.remove())
      return formatted(cannotDeleteBackup, backupName, systemReason(errno, older));
  }
  std::error_code error;
  std::filesystem::rename(nativePath(fileName), nativePath(backupName), error);
  if (error) return formatted(cannotCreateBackup, backupName, systemMessage(error));
  return std::nullopt;
}

// All bytes go to a new file beside the target, which replaces the target only once complete.
FileError writeFile(const QString& fileName, const QByteArray& bytes) {
  QSaveFile file(fileName);
  if (auto reason = openFailure(file, QIODevice::WriteOnly))
    return formatted(cannotCreateFile, fullPath(fileName), *reason);
  if (file.write(bytes) != bytes.size() || !file.flush())
    return QString::fromLatin1(streamWriteError);
  errno = 0;
  if (!file.commit())
    return formatted(cannotCreateFile, fullPath(fileName), systemReason(errno, file));
  return std::nullopt;
}

}  // namespace

FileError loadFromFile(HexDocument& document, const QString& fileName) {
  QFile file(fileName);
  if (auto reason = openFailure(file, QIODevice::ReadOnly))
    return formatted(cannotOpen, fileName, *reason);
  file.close();
  const bool readOnly = !isWritable(fileName);
  if (auto reason = openFailure(file, QIODevice::ReadOnly))
    return formatted(cannotOpenFile, fullPath(fileName), *reason);
  QByteArray content;
  if (auto error = readContent(file, content)) return error;

  document.setReadOnly(readOnly);
  document.load(std::move(content));
  document.setFileName(fileName);
  return std::nullopt;
}

FileError saveToFile(HexDocument& document, const QString& fileName) {
  const QString backupName = fileName + QLatin1String(backupExtension);
  bool backedUp = false;
  if (fileName == document.fileName()) {
    if (document.isReadOnly()) return formatted(cannotSaveReadOnly, document.fileName());
    if (document.isModified() && QFileInfo::exists(fileName)) {
      if (auto error = makeBackup(fileName, backupName)) return error;
      backedUp = true;
    }
  }
  if (auto error = writeFile(fileName, document.bytes())) {
    // The earlier file goes back under its own name rather than staying only as the backup.
    std::error_code ignored;
    if (backedUp) std::filesystem::rename(nativePath(backupName), nativePath(fileName), ignored);
    return error;
  }
  document.markSaved(fileName);
  return std::nullopt;
}

QString reasonText(QString message) {
  static const QString trailing = QStringLiteral(" \r\n.");
  while (!message.isEmpty() && trailing.contains(message.back())) message.chop(1);
  return message;
}

}  // namespace view
