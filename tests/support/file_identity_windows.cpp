// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <QDir>

#include "support/file_identity.h"

namespace support {

// Names a file by its volume serial number and file index, so that hard links to it compare equal,
// and reports no permission bits at all.
QByteArray fileIdentity(const QString& path) {
  // Access 0 is enough to query attributes, and sharing everything keeps other openers
  // undisturbed. Without the backup flag a folder could not be opened.
  const HANDLE handle = ::CreateFileW(QDir::toNativeSeparators(path).toStdWString().c_str(), 0,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return {};
  BY_HANDLE_FILE_INFORMATION information{};
  // The result is kept so that the handle is closed on both ways out.
  const bool told = ::GetFileInformationByHandle(handle, &information) != FALSE;
  ::CloseHandle(handle);
  if (!told) return {};
  return QByteArray::number(static_cast<qulonglong>(information.dwVolumeSerialNumber)) + ':' +
         QByteArray::number(static_cast<qulonglong>(information.nFileIndexHigh)) + ':' +
         QByteArray::number(static_cast<qulonglong>(information.nFileIndexLow));
}

std::optional<unsigned> permissionBits(const QString& path) {
  (void)path;
  return std::nullopt;
}

}  // namespace support
