// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "file_failure.h"

namespace files {

inline constexpr char backupExtension[] = ".bak";

enum class Backup {
  none,         // the earlier file is simply replaced
  keepEarlier,  // the earlier file becomes name + ".bak", in place of an older backup
};

// Replaces the file with `bytes`, all or nothing: the bytes go to a new file beside the
// target, which takes the name last, so a failed save leaves the earlier file (and an older
// backup) as they were. A write-protected file, or anything that is no regular file, is
// refused untouched. Only where the folder itself takes no new file is the file written
// where it stands. A link is followed: the file it leads to is replaced and backed up.
[[nodiscard]] std::optional<FileFailure> saveFile(const QString& path, const QByteArray& bytes,
                                                  Backup backup);

// Replaces the file as saveFile does without a backup, but never in place: a folder that takes
// no new file fails. The folder is synced after the rename, so that once this returns the new
// content outlives a crash or a power cut, and a reader sees either the old file or the new
// one whole. The name itself is replaced, a link included.
[[nodiscard]] std::optional<FileFailure> replaceFile(const QString& path, const QByteArray& bytes);

}  // namespace files
