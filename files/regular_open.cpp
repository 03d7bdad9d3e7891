// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "regular_open.h"

namespace files {

// Turns the outcome of an open into a failure or nothing, asking the path for its kind when there
// is no descriptor; if that kind is regular or cannot be told, the open's own error is reported.
std::optional<FileFailure> refusedOpen(const system::OpenedFile& opened, const QString& path,
                                       FileStep openStep) {
  if (opened.descriptor < 0) {
    if (const auto kind = system::kindOf(path); kind && *kind != NodeKind::regular)
      return FileFailure{FileStep::notARegularFile, 0, *kind, path};
    return FileFailure{openStep, opened.error, NodeKind::regular, path};
  }
  if (opened.kind == NodeKind::regular) return std::nullopt;
  // The caller receives only the failure, so nobody else could close this descriptor.
  system::closeDescriptor(opened.descriptor);
  return FileFailure{FileStep::notARegularFile, 0, opened.kind, path};
}

}  // namespace files
