// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>

namespace view {

// Bytes as the clipboard carries them, and what a user types for an offset.

// "0A 1B 2C", 16 bytes a line.
[[nodiscard]] QString bytesAsHexText(QByteArrayView bytes);
// Latin-1 characters as the character column shows them: codes below 0x20 as dots.
[[nodiscard]] QString bytesAsText(QByteArrayView bytes);

// Hex bytes separated or not by blanks, line breaks or commas, each group with or without a
// "0x" prefix; a lone digit is a byte of its own. Nothing for anything else, or no bytes.
[[nodiscard]] std::optional<QByteArray> hexTextAsBytes(QStringView text);
// One byte per character; nothing when a character lies beyond Latin-1, or for no text.
[[nodiscard]] std::optional<QByteArray> textAsBytes(QStringView text);

// Hex with or without "0x", or decimal after a "#". Nothing for anything else.
[[nodiscard]] std::optional<qsizetype> offsetFromText(QStringView text);

}  // namespace view
