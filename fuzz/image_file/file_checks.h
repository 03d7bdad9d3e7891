// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>
#include <array>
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

// A name in the folder that is no regular file, and the reason a load of it must give.
struct SpecialName {
  const char* name;
  const char* reason;
};
// A named pipe, a bound socket, a folder and a link to the pipe; opening the pipe for reading
// would wait for a writer for good.
inline constexpr std::array specialNames = {
    SpecialName{"pipe", "Is a named pipe"},
    SpecialName{"socket", "Is a socket"},
    SpecialName{"folder", "Is a directory"},
    SpecialName{"pipe-link", "Is a named pipe"},
};
// Puts every special name into `folder`.
void makeSpecialNames(const QDir& folder);
// Loads a special name: refused at once with its reason, the document and every entry of
// the folder (files, backups and the special names) as they were.
void checkedRefusedLoad(view::HexDocument& document, const QDir& folder,
                        const SpecialName& special);
// Saves to `path` and checks the file, its backup and the document against the backup rule.
void checkedSave(view::HexDocument& document, const QString& path);

}  // namespace fuzz
