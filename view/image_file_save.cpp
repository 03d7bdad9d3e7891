#include <QFile>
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

// The file a save under the backup rule puts aside, and the name it goes under.
struct Backup {
  QString source;
  QString name;
  [[nodiscard]] bool wanted() const { return !name.isEmpty(); }
};

// The save replaces the file a link leads to, so that file, not the link, becomes the backup.
Backup backupFor(const QString& fileName) {
  const QFileInfo info(fileName);
  return {info.isSymLink() ? info.canonicalFilePath() : fileName,
          fileName + QLatin1String(backupExtension)};
}

// The earlier file becomes the backup in one step, in place of an older one, so that a
// failure here leaves both as they were.
FileError makeBackup(const Backup& backup) {
  const bool olderBackup = QFileInfo::exists(backup.name);
  std::error_code error;
  std::filesystem::rename(nativePath(backup.source), nativePath(backup.name), error);
  if (!error) return std::nullopt;
  const bool olderInTheWay = olderBackup && error != std::errc::cross_device_link;
  return formatted(olderInTheWay ? cannotDeleteBackup : cannotCreateBackup, backup.name,
                   systemMessage(error));
}

// After a failure past the backup, the earlier file goes back under its own name rather than
// staying only as the backup.
void undoBackup(const Backup& backup) {
  std::error_code ignored;
  if (backup.wanted())
    std::filesystem::rename(nativePath(backup.name), nativePath(backup.source), ignored);
}

bool writeAll(QFileDevice& file, const QByteArray& bytes) {
  return file.write(bytes) == bytes.size() && file.flush();
}

// Every byte is in the new file before the earlier file is touched; the backup comes next,
// and the new file takes the name last.
FileError writeBeside(QSaveFile& file, const QByteArray& bytes, const Backup& backup) {
  if (!writeAll(file, bytes)) return QString::fromLatin1(streamWriteError);
  if (backup.wanted())
    if (auto error = makeBackup(backup)) return error;
  errno = 0;
  if (file.commit()) return std::nullopt;
  const QString reason = systemReason(errno, file);
  undoBackup(backup);
  return formatted(cannotCreateFile, fullPath(file.fileName()), reason);
}

// Where the folder takes no new file the file is written where it stands, backup first. Such
// a folder takes no backup either, so under the backup rule this ends at the backup's error.
FileError writeInPlace(const QString& fileName, const QByteArray& bytes, const Backup& backup) {
  if (backup.wanted())
    if (auto error = makeBackup(backup)) return error;
  QFile file(fileName);
  if (auto reason = openFailure(file, QIODevice::WriteOnly | QIODevice::Truncate)) {
    undoBackup(backup);
    return formatted(cannotCreateFile, fullPath(fileName), *reason);
  }
  const bool written = writeAll(file, bytes);
  file.close();
  if (written && file.error() == QFileDevice::NoError) return std::nullopt;
  undoBackup(backup);
  return QString::fromLatin1(streamWriteError);
}

FileError write(const QString& fileName, const QByteArray& bytes, const Backup& backup) {
  QSaveFile file(fileName);
  errno = 0;
  if (file.open(QIODevice::WriteOnly)) return writeBeside(file, bytes, backup);
  const int code = errno;
  // Refused for want of permission: no new file can be made beside the target.
  if (code == EACCES || code == EPERM) return writeInPlace(fileName, bytes, backup);
  return formatted(cannotCreateFile, fullPath(fileName), systemReason(code, file));
}

}  // namespace

FileError saveToFile(HexDocument& document, const QString& fileName) {
  Backup backup;
  if (fileName == document.fileName()) {
    if (document.isReadOnly()) return formatted(cannotSaveReadOnly, document.fileName());
    if (document.isModified() && QFileInfo::exists(fileName)) backup = backupFor(fileName);
  }
  if (auto error = write(fileName, document.bytes(), backup)) return error;
  document.markSaved(fileName);
  return std::nullopt;
}

}  // namespace view
