// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "files/file_saving.h"
#include "hex_document.h"
#include "image_file.h"
#include "image_file_format.h"
#include "image_file_texts.h"
#include "image_file_words.h"

namespace view {

// Saves in a fixed order: check the read-only flag and choose the backup, build the whole content
// in memory, write it, and only then mark the document saved. The flag and the backup matter only
// under the document's own name, compared as plain text.
FileError saveToFile(HexDocument& document, const QString& fileName, formats::Format format) {
  auto backup = files::Backup::none;
  if (fileName == document.fileName()) {
    if (document.isReadOnly())
      return QString::asprintf(filetext::cannotSaveReadOnly,
                               document.fileName().toUtf8().constData());
    if (document.isModified()) backup = files::Backup::keepEarlier;
  }
  const QByteArray content = fileContentOf(document.bytes(), format,
                                           formats::sRecordAddressFromPath(fileName.toStdString()));
  if (auto failure = files::saveFile(fileName, content, backup))
    return saveFailureText(*failure, fileName);
  // Reached only after a successful write, so a failure leaves the document's saved state alone.
  document.markSaved(fileName);
  return std::nullopt;
}

}  // namespace view
