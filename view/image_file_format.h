// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <variant>

#include "formats/image_formats.h"

// Image files in the text formats as the buffer sees them. A text file carries bytes at
// addresses, which are the buffer's offsets; a raw file is the whole buffer.
namespace view {

// The buffer once the file's content is read over it. Raw content replaces it whole; a text
// file's bytes go to their addresses and the others keep their value. A malformed file, or one
// with a byte past the buffer's end, is refused with the reason and the line.
[[nodiscard]] std::variant<QByteArray, formats::FormatError> bufferWithFile(
    const QByteArray& buffer, const QByteArray& content, formats::Format format);

// The file's content that holds the whole buffer, byte k at address k.
[[nodiscard]] QByteArray fileContentOf(
    const QByteArray& buffer, formats::Format format,
    formats::SRecordAddress sRecordAddress = formats::SRecordAddress::leastThatFits);

}  // namespace view
