#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <filesystem>

#include "file_failure.h"
#include "hex_document.h"
#include "image_file.h"
#include "image_file_texts.h"

namespace view {

namespace {

using namespace filetext;
using namespace failure;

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

}  // namespace view
