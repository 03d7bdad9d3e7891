// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// What the system tells of a file beyond what Qt does, each platform's way in
// file_identity_<platform>.cpp.
namespace support {

// What tells one file from another on its disk, whatever its name: a new file that takes the
// name gets a new one. Empty when the file cannot be looked at.
[[nodiscard]] QByteArray fileIdentity(const QString& path);

// The file's permission bits, where the system has them (Windows gives a new file its folder's
// rights instead).
[[nodiscard]] std::optional<unsigned> permissionBits(const QString& path);

}  // namespace support
