// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "files/file_saving.h"
#include "hex_document.h"
#include "image_file.h"
#include "image_file_texts.h"
#include "image_file_words.h"

namespace view {

FileError saveToFile(HexDocument& document, const QString& fileName) {
  auto backup = files::Backup::none;
  if (fileName == document.fileName()) {
    if (document.isReadOnly())
      return QString::asprintf(filetext::cannotSaveReadOnly,
                               document.fileName().toUtf8().constData());
    if (document.isModified()) backup = files::Backup::keepEarlier;
  }
  if (auto failure = files::saveFile(fileName, document.bytes(), backup))
    return saveFailureText(*failure, fileName);
  document.markSaved(fileName);
  return std::nullopt;
}

}  // namespace view
