// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "image_file.h"

#include "files/file_reading.h"
#include "files/file_system.h"
#include "hex_document.h"
#include "image_file_format.h"
#include "image_file_words.h"

namespace view {

namespace {

// Read-only exactly when a save under its name would be refused as write-protected: an open
// for writing tells less (Wine run as root opens a file with Windows' read-only attribute).
bool isWritable(const QString& fileName) { return files::system::writeProtection(fileName) == 0; }

}  // namespace

FileError loadFromFile(HexDocument& document, const QString& fileName, formats::Format format) {
  const auto content = files::readWholeFile(fileName);
  if (const auto* failure = std::get_if<files::FileFailure>(&content))
    return loadFailureText(*failure, fileName);
  auto bytes = bufferWithFile(document.bytes(), std::get<QByteArray>(content), format);
  if (const auto* error = std::get_if<formats::FormatError>(&bytes))
    return formatFailureText(*error, fileName);
  document.setReadOnly(!isWritable(fileName));
  document.load(std::get<QByteArray>(std::move(bytes)));
  document.setFileName(fileName);
  return std::nullopt;
}

QString reasonText(QString message) {
  static const QString trailing = QStringLiteral(" \r\n.");
  while (!message.isEmpty() && trailing.contains(message.back())) message.chop(1);
  return message;
}

}  // namespace view
