#include "file_content.h"

#include <algorithm>
#include <new>

#include "image_file_texts.h"

namespace view {

namespace {

constexpr qsizetype chunkBytes = 64 * 1024;

QString outOfMemory() { return QString::fromLatin1(filetext::outOfMemory); }

// Reads until the end or until more than `largest` bytes have come; false on a read error.
// Each chunk comes in apart, so the probe for the end never grows the content.
bool readUpTo(QIODevice& device, qsizetype largest, QByteArray& content) {
  QByteArray chunk(chunkBytes, Qt::Uninitialized);
  for (;;) {
    const qsizetype wanted = std::min(chunkBytes, largest + 1 - content.size());
    if (wanted <= 0) return true;
    const qint64 got = device.read(chunk.data(), wanted);
    if (got <= 0) return got == 0;
    content.append(chunk.constData(), static_cast<qsizetype>(got));
  }
}

}  // namespace

FileError readContent(QIODevice& device, qint64 claimedSize, qsizetype largest,
                      QByteArray& content) {
  if (claimedSize > largest) return outOfMemory();
  try {
    content.reserve(static_cast<qsizetype>(claimedSize));
    if (!readUpTo(device, largest, content)) return QString::fromLatin1(filetext::streamReadError);
  } catch (const std::bad_alloc&) {
    return outOfMemory();
  }
  if (content.size() > largest) return outOfMemory();
  if (content.size() < claimedSize) return QString::fromLatin1(filetext::streamReadError);
  return std::nullopt;
}

}  // namespace view
