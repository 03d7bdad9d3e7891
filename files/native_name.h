// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// File names as the system spells them. On POSIX a name is any bytes; the bytes that are no
// UTF-8 are carried in the QString as lone surrogates U+DC80..U+DCFF, one per byte, so that
// a name passes from the command line to the file it names byte for byte.
namespace files {

[[nodiscard]] QString nameFromNative(QByteArrayView bytes);
[[nodiscard]] QByteArray nativeName(const QString& name);

}  // namespace files
