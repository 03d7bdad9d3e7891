// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// What went wrong with a file, as values; each front end words it in its own language.
namespace files {

// What a name turned out to be when it was opened or looked at.
enum class NodeKind { regular, directory, namedPipe, socket, characterDevice, blockDevice, other };

enum class FileStep {
  open,               // the file could not be opened for reading
  notARegularFile,    // it opened as something else: `kind` says what
  tooLarge,           // more than the largest file a load takes
  read,               // reading failed, or the file yielded less than its size
  writeProtected,     // the file to be replaced may not be written
  create,             // no new file (or, in place, the file itself) could be written to
  write,              // writing the bytes failed, a full disk among other reasons
  deleteOlderBackup,  // an older backup stood in the way and could not be replaced
  makeBackup,         // the earlier file could not become the backup
};

struct FileFailure {
  FileStep step = FileStep::open;
  int code = 0;  // the system's error number; 0 when the step has none
  NodeKind kind = NodeKind::regular;
  QString path;  // the name the step worked on: the backup's for the backup steps

  friend bool operator==(const FileFailure&, const FileFailure&) = default;
};

// The system's message for an error number, as it words it.
[[nodiscard]] QString systemText(int code);

}  // namespace files
