// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <optional>

#include "files/file_reading.h"
#include "formats/image_formats.h"

namespace view {

class HexDocument;

// What went wrong, in the words the error box shows; nothing when the operation succeeded.
using FileError = std::optional<QString>;

inline constexpr qsizetype largestFileBytes = files::largestFileBytes;

// Takes every byte of the file into the document, whatever its length up to the largest,
// and records the name and whether the file may be written. Anything but a regular file
// (a folder, a pipe, a device) is refused unread. The document changes only when the whole
// content has arrived, so a failed load leaves the view as it was. A text format's bytes go to
// their addresses over the document's bytes, the others keep their value.
[[nodiscard]] FileError loadFromFile(HexDocument& document, const QString& fileName,
                                     formats::Format format = formats::Format::Binary);

// Writes all of the document's bytes to the file and marks the document saved under that
// name. Saving under the document's own name refuses a read-only file and, when the document
// was edited and the file exists, keeps the earlier file as name + ".bak". A write-protected
// file is refused whatever its name. A failed save leaves the file and an older backup as
// they were. A text format holds the whole document, byte k at address k.
[[nodiscard]] FileError saveToFile(HexDocument& document, const QString& fileName,
                                   formats::Format format = formats::Format::Binary);

// A system message as the file errors quote it: no trailing blanks, line breaks or full stops.
[[nodiscard]] QString reasonText(QString message);

}  // namespace view
