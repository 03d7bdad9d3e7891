// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "image_file_words.h"

#include <QFileInfo>

#include "image_file.h"
#include "image_file_texts.h"

namespace view {

namespace {

using namespace filetext;
using files::FileStep;
using files::NodeKind;

// Picks a message for a failed load, parse or save from the step that failed, and fills in the
// name and reason. The reason is either the kind of node found in place of a file or the system's
// text for the error code, trimmed by reasonText(). Each argument must be a QString matching one
// %s of the format, in order.
template <typename... Texts>
QString formatted(const char* format, const Texts&... arguments) {
  // The UTF-8 temporaries live until the end of the full expression, so the pointers stay valid
  // during the call.
  return QString::asprintf(format, arguments.toUtf8().constData()...);
}

QString fullPath(const QString& fileName) { return QFileInfo(fileName).absoluteFilePath(); }

// Why the name is no file, in the manner of the system's reasons.
QString kindText(NodeKind kind) {
  switch (kind) {
    case NodeKind::directory:
      return QString::fromLatin1(isADirectory);
    case NodeKind::namedPipe:
      return QString::fromLatin1(isANamedPipe);
    case NodeKind::socket:
      return QString::fromLatin1(isASocket);
    case NodeKind::characterDevice:
      return QString::fromLatin1(isACharacterDevice);
    case NodeKind::blockDevice:
      return QString::fromLatin1(isABlockDevice);
    default:
      return QString::fromLatin1(isNotARegularFile);
  }
}

QString reason(const files::FileFailure& failure) {
  // For this step the reason comes from the node's kind, and the error code is not consulted.
  if (failure.step == FileStep::notARegularFile) return kindText(failure.kind);
  return reasonText(files::systemText(failure.code));
}

}  // namespace

QString loadFailureText(const files::FileFailure& failure, const QString& fileName) {
  switch (failure.step) {
    case FileStep::tooLarge:
      return QString::fromLatin1(outOfMemory);
    case FileStep::read:
      return QString::fromLatin1(streamReadError);
    default:
      return formatted(cannotOpen, fileName, reason(failure));
  }
}

QString formatFailureText(const formats::FormatError& error, const QString& fileName) {
  const QString reason = QString::fromStdString(error.reason);
  if (error.line == 0) return formatted(cannotLoadFile, fileName, reason);
  return formatted(cannotLoadLine, fileName, QString::number(error.line), reason);
}

QString saveFailureText(const files::FileFailure& failure, const QString& fileName) {
  switch (failure.step) {
    case FileStep::write:
      return QString::fromLatin1(streamWriteError);
    case FileStep::deleteOlderBackup:
      // The backup messages name the path recorded in the failure, not the file being saved.
      return formatted(cannotDeleteBackup, failure.path, reason(failure));
    case FileStep::makeBackup:
      return formatted(cannotCreateBackup, failure.path, reason(failure));
    default:
      // Other steps name the file by its absolute path, even when it was given a relative one.
      return formatted(cannotCreateFile, fullPath(fileName), reason(failure));
  }
}

}  // namespace view
