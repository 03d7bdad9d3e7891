#include "image_file.h"

#include <QFile>
#include <filesystem>

#include "file_content.h"
#include "file_failure.h"
#include "hex_document.h"
#include "image_file_texts.h"

namespace view {

namespace {

using namespace filetext;
using namespace failure;

// Why the name is no file to load, checked before any open: opening a pipe would wait for a
// writer for good. Names that cannot be looked at are left to the open to explain.
std::optional<QString> notARegularFile(const QString& fileName) {
  namespace fs = std::filesystem;
  std::error_code error;
  switch (fs::status(nativePath(fileName), error).type()) {
    case fs::file_type::directory:
      return QString::fromLatin1(isADirectory);
    case fs::file_type::fifo:
      return QString::fromLatin1(isANamedPipe);
    case fs::file_type::socket:
      return QString::fromLatin1(isASocket);
    case fs::file_type::character:
      return QString::fromLatin1(isACharacterDevice);
    case fs::file_type::block:
      return QString::fromLatin1(isABlockDevice);
    case fs::file_type::unknown:
      return QString::fromLatin1(isNotARegularFile);
    default:
      return std::nullopt;
  }
}

bool isWritable(const QString& fileName) {
  QFile probe(fileName);
  return probe.open(QIODevice::ReadWrite | QIODevice::ExistingOnly);
}

}  // namespace

FileError loadFromFile(HexDocument& document, const QString& fileName) {
  if (auto reason = notARegularFile(fileName)) return formatted(cannotOpen, fileName, *reason);
  QFile file(fileName);
  if (auto reason = openFailure(file, QIODevice::ReadOnly))
    return formatted(cannotOpen, fileName, *reason);
  file.close();
  const bool readOnly = !isWritable(fileName);
  if (auto reason = openFailure(file, QIODevice::ReadOnly))
    return formatted(cannotOpenFile, fullPath(fileName), *reason);
  QByteArray content;
  if (auto error = readContent(file, file.size(), largestFileBytes, content)) return error;

  document.setReadOnly(readOnly);
  document.load(std::move(content));
  document.setFileName(fileName);
  return std::nullopt;
}

QString reasonText(QString message) {
  static const QString trailing = QStringLiteral(" \r\n.");
  while (!message.isEmpty() && trailing.contains(message.back())) message.chop(1);
  return message;
}

}  // namespace view
