// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <variant>

#include "file_failure.h"

namespace files {

// The largest file either front end takes in. The window edits files of any length, not only
// chip images, and the text form of the largest chip is a few hundred KiB; this is thousands
// of times that and still well within a bench machine's memory. A wrong name (a disk image,
// an endless stream) is refused before it can exhaust memory.
inline constexpr qsizetype largestFileBytes = qsizetype{256} << 20;

// Takes the device's content to its end in chunks, whatever size the file claims: files under
// /proc claim none and still have content. A file that yields less than it claims fails to
// read, and one that yields more than `largest` bytes is refused as too large as soon as it is
// past that, so an endless file cannot exhaust memory.
[[nodiscard]] std::variant<QByteArray, FileFailure> readContent(QIODevice& device,
                                                                qint64 claimedSize,
                                                                qsizetype largest);

// The whole of a regular file. The file is opened first and its open descriptor examined, so
// anything else (a folder, a pipe, a device) is refused unread and cannot be swapped in
// between the look and the read.
[[nodiscard]] std::variant<QByteArray, FileFailure> readWholeFile(
    const QString& path, qsizetype largest = largestFileBytes);

}  // namespace files
