#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "view/hex_document.h"

// What the image file target holds the document and the disk to.
namespace fuzz {

// The document's state that a failed load or save must leave as it was.
struct DocumentState {
  QByteArray bytes;
  QString fileName;
  bool readOnly = false;
  bool modified = false;
  bool operator==(const DocumentState&) const = default;
};
[[nodiscard]] DocumentState stateOf(const view::HexDocument& document);

// A file's whole content as the system gives it; nothing when it is not a readable file.
[[nodiscard]] std::optional<QByteArray> contentOf(const QString& path);
[[nodiscard]] bool writableFile(const QString& path);

// Loads `path` and checks the outcome against the file as it was.
void checkedLoad(view::HexDocument& document, const QString& path);
// Saves to `path` and checks the file, its backup and the document against the backup rule.
void checkedSave(view::HexDocument& document, const QString& path);

}  // namespace fuzz
