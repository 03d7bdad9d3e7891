#pragma once

#include <QString>

#include "file_error.h"

namespace view {

class HexDocument;

// The largest file a load takes: thousands of times the largest chip, and still well within
// a bench machine's memory. A longer file is refused as too large for memory.
inline constexpr qsizetype largestFileBytes = qsizetype{256} << 20;

// Takes every byte of the file into the document, whatever its length up to the largest,
// and records the name and whether the file may be written. Anything but a regular file
// (a folder, a pipe, a device) is refused before it is opened. The document changes only
// when the whole content has arrived, so a failed load leaves the view as it was.
[[nodiscard]] FileError loadFromFile(HexDocument& document, const QString& fileName);

// Writes all of the document's bytes to the file and marks the document saved under that
// name. Saving under the document's own name refuses a read-only file and, when the document
// was edited and the file exists, keeps the earlier file as name + ".bak". The bytes go to a
// new file beside the target first: a failed save leaves the file and an older backup as
// they were. Only where the folder takes no new file is the file written in place.
[[nodiscard]] FileError saveToFile(HexDocument& document, const QString& fileName);

// A system message as the file errors quote it: no trailing blanks, line breaks or full stops.
[[nodiscard]] QString reasonText(QString message);

}  // namespace view
