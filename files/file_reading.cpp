// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "file_reading.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <new>

#include "file_system.h"
#include "regular_open.h"

namespace files {

namespace {

constexpr qsizetype chunkBytes = 64 * 1024;

// Reads until the end or until more than `largest` bytes have come; false on a read error.
// Each chunk comes in apart, so the probe for the end never grows the content.
bool readUpTo(QIODevice& device, qsizetype largest, QByteArray& content) {
  QByteArray chunk(chunkBytes, Qt::Uninitialized);
  for (;;) {
    // Asks for at most one byte past the limit: with `largest` 100 and 100 bytes held, it reads 1
    // more. If that byte comes, the content is 101 long, the loop ends and readContent refuses it;
    // if none comes, the file fitted exactly.
    const qsizetype wanted = std::min(chunkBytes, largest + 1 - content.size());
    if (wanted <= 0) return true;
    // Cleared so that a failing read that sets no error number is not reported with an older one;
    // readContent picks errno up right after the failure.
    errno = 0;
    const qint64 got = device.read(chunk.data(), wanted);
    if (got <= 0) return got == 0;
    content.append(chunk.constData(), static_cast<qsizetype>(got));
  }
}

FileFailure failed(FileStep step, const QString& path, int code = 0,
                   NodeKind kind = NodeKind::regular) {
  return {step, code, kind, path};
}

}  // namespace

std::variant<QByteArray, FileFailure> readContent(QIODevice& device, qint64 claimedSize,
                                                  qsizetype largest) {
  // A size claimed above the limit is refused before any memory is reserved or byte read.
  if (claimedSize > largest) return failed(FileStep::tooLarge, {});
  QByteArray content;
  try {
    content.reserve(static_cast<qsizetype>(claimedSize));
    if (!readUpTo(device, largest, content)) return failed(FileStep::read, {}, errno);
  } catch (const std::bad_alloc&) {
    // Running out of memory, in the reserve or while the content grows, is reported as a file too
    // large.
    return failed(FileStep::tooLarge, {});
  }
  if (content.size() > largest) return failed(FileStep::tooLarge, {});
  if (content.size() < claimedSize) return failed(FileStep::read, {});
  return content;
}

std::variant<QByteArray, FileFailure> readWholeFile(const QString& path, qsizetype largest) {
  const system::OpenedFile opened = system::openForReading(path);
  if (auto refused = refusedOpen(opened, path, FileStep::open)) return *std::move(refused);
  QFile file;
  if (!file.open(opened.descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    // The QFile closes the descriptor only once it has opened on it, so here it must be closed by
    // hand.
    system::closeDescriptor(opened.descriptor);
    return failed(FileStep::open, path, EBADF);
  }
  auto content = readContent(file, opened.size, largest);
  // readContent knows only the device, so its failures come back without a path.
  if (auto* failure = std::get_if<FileFailure>(&content)) failure->path = path;
  return content;
}

}  // namespace files
