#include "image_file.h"

#include <QFile>
#include <new>

#include "file_failure.h"
#include "hex_document.h"
#include "image_file_texts.h"

namespace view {

namespace {

using namespace filetext;
using namespace failure;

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

bool isWritable(const QString& fileName) {
  QFile probe(fileName);
  return probe.open(QIODevice::ReadWrite | QIODevice::ExistingOnly);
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

QString reasonText(QString message) {
  static const QString trailing = QStringLiteral(" \r\n.");
  while (!message.isEmpty() && trailing.contains(message.back())) message.chop(1);
  return message;
}

}  // namespace view
