// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "file_saving.h"

#include <cerrno>

#include "file_system.h"

namespace files {

namespace {

// The file a save under the backup rule puts aside, and the name it goes under.
struct BackupNames {
  QString source;
  QString name;
  [[nodiscard]] bool wanted() const { return !name.isEmpty(); }
};

FileFailure failed(FileStep step, const QString& path, int code = 0) {
  return {step, code, NodeKind::regular, path};
}

// The earlier file becomes the backup in one step, in place of an older one, so that a
// failure here leaves both as they were.
std::optional<FileFailure> makeBackup(const BackupNames& backup) {
  const bool olderBackup = system::entryExists(backup.name);
  const int code = system::renameEntry(backup.source, backup.name);
  if (code == 0) return std::nullopt;
  const bool olderInTheWay = olderBackup && code != EXDEV;
  return failed(olderInTheWay ? FileStep::deleteOlderBackup : FileStep::makeBackup, backup.name,
                code);
}

// After a failure past the backup, the earlier file goes back under its own name rather than
// staying only as the backup.
void undoBackup(const BackupNames& backup) {
  if (backup.wanted()) (void)system::renameEntry(backup.name, backup.source);
}

// Every byte is in the new file before the earlier file is touched; the backup comes next,
// and the new file takes the name last.
std::optional<FileFailure> writeBeside(const system::NewFile& file, const QString& target,
                                       const QByteArray& bytes, const BackupNames& backup) {
  const int written = system::writeAll(file.descriptor, bytes);
  system::closeDescriptor(file.descriptor);
  std::optional<FileFailure> failure;
  if (written != 0) failure = failed(FileStep::write, target, written);
  if (!failure && backup.wanted()) failure = makeBackup(backup);
  if (!failure) {
    if (const int code = system::renameEntry(file.path, target); code != 0) {
      undoBackup(backup);
      failure = failed(FileStep::create, target, code);
    }
  }
  if (failure) system::removeEntry(file.path);
  return failure;
}

// Where the folder takes no new file the file is written where it stands, backup first. Such
// a folder takes no backup either, so under the backup rule this ends at the backup's error.
std::optional<FileFailure> writeInPlace(const QString& target, const QByteArray& bytes,
                                        const BackupNames& backup) {
  if (backup.wanted())
    if (auto failure = makeBackup(backup)) return failure;
  const system::NewFile file = system::openInPlace(target);
  if (file.descriptor < 0) {
    undoBackup(backup);
    return failed(FileStep::create, target, file.error);
  }
  const int written = system::writeAll(file.descriptor, bytes);
  system::closeDescriptor(file.descriptor);
  if (written == 0) return std::nullopt;
  undoBackup(backup);
  return failed(FileStep::write, target, written);
}

// A write-protected file, or anything that is no regular file, is left as it is.
std::optional<FileFailure> refusal(const QString& path) {
  if (const auto kind = system::kindOf(path); kind && *kind != NodeKind::regular)
    return FileFailure{FileStep::notARegularFile, 0, *kind, path};
  if (const int code = system::writeProtection(path); code != 0)
    return failed(FileStep::writeProtected, path, code);
  return std::nullopt;
}

}  // namespace

std::optional<FileFailure> saveFile(const QString& path, const QByteArray& bytes, Backup backup) {
  if (auto refused = refusal(path)) return refused;
  const QString target = system::linkTarget(path);
  BackupNames names;
  if (backup == Backup::keepEarlier && system::kindOf(path))
    names = {target, path + QLatin1String(backupExtension)};
  const system::NewFile file = system::createBeside(target);
  if (file.descriptor >= 0) return writeBeside(file, target, bytes, names);
  if (system::folderRefusesNewEntries(target)) return writeInPlace(target, bytes, names);
  return failed(FileStep::create, path, file.error);
}

std::optional<FileFailure> replaceFile(const QString& path, const QByteArray& bytes) {
  if (auto refused = refusal(path)) return refused;
  const system::NewFile file = system::createBeside(path);
  if (file.descriptor < 0) return failed(FileStep::create, path, file.error);
  if (auto failure = writeBeside(file, path, bytes, {})) return failure;
  if (const int code = system::syncFolderOf(path); code != 0)
    return failed(FileStep::write, path, code);
  return std::nullopt;
}

}  // namespace files
