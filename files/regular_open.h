// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <optional>

#include "file_failure.h"
#include "file_system.h"

namespace files {

// Why `opened` is no regular file ready to use, or nothing when it is. A descriptor of another
// kind is closed. Some kinds refuse to be opened at all (a socket, a pipe without a peer):
// their kind is the better reason than the open's error, which is told as `openStep`.
[[nodiscard]] std::optional<FileFailure> refusedOpen(const system::OpenedFile& opened,
                                                     const QString& path, FileStep openStep);

}  // namespace files
