// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "name_only_file_icons.h"

#include <QApplication>
#include <QFileInfo>
#include <QStyle>

// Serves a file view with icons and type names without opening any file. The four icons are taken
// from the application's style once, so a QApplication must exist before construction, and a later
// change of style does not alter them.
NameOnlyFileIcons::NameOnlyFileIcons()
    : folder_(QApplication::style()->standardIcon(QStyle::SP_DirIcon)),
      drive_(QApplication::style()->standardIcon(QStyle::SP_DriveHDIcon)),
      computer_(QApplication::style()->standardIcon(QStyle::SP_ComputerIcon)),
      file_(QApplication::style()->standardIcon(QStyle::SP_FileIcon)) {}

QIcon NameOnlyFileIcons::icon(IconType type) const {
  switch (type) {
    case Folder:
      return folder_;
    case Drive:
      return drive_;
    case Computer:
      return computer_;
    // Every other icon type, not just File, falls back to the plain file icon.
    default:
      return file_;
  }
}

QIcon NameOnlyFileIcons::icon(const QFileInfo& info) const {
  return icon(info.isDir() ? Folder : File);
}

QString NameOnlyFileIcons::type(const QFileInfo& info) const {
  if (info.isDir()) return QAbstractFileIconProvider::type(info);
  // Matching by extension keeps the lookup to the name, so a file whose reads would block cannot
  // stall the listing.
  const QMimeType mime = mimeTypes_.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
  // A type without a description is shown by its MIME name, so the column is not left blank.
  return mime.comment().isEmpty() ? mime.name() : mime.comment();
}
