#pragma once

#include <QByteArray>
#include <QIODevice>

#include "file_error.h"

namespace view {

// Takes the device's content to its end in chunks, whatever size the file claims: files under
// /proc claim none and still have content. A file that yields less than it claims is an error,
// and one that yields more than `largest` bytes is refused as too large for memory as soon as
// it is past that, so an endless file cannot exhaust it.
[[nodiscard]] FileError readContent(QIODevice& device, qint64 claimedSize, qsizetype largest,
                                    QByteArray& content);

}  // namespace view
