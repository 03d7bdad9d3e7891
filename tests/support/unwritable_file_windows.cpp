// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <windows.h>

#include <cerrno>
#include <system_error>

#include "unwritable_file.h"

// The read-only attribute is what Explorer's "Read-only" box sets; it stops administrators too.
UnwritableFile::UnwritableFile(const QString& path) : path_(path) {
  const auto name = reinterpret_cast<const wchar_t*>(path_.utf16());
  const DWORD attributes = GetFileAttributesW(name);
  if (attributes == INVALID_FILE_ATTRIBUTES ||
      !SetFileAttributesW(name, attributes | FILE_ATTRIBUTE_READONLY)) {
    whyNot_ = "cannot set the read-only attribute of " + path.toStdString() + ": " +
              qt_error_string(int(GetLastError())).toStdString();
    return;
  }
  locked_ = true;
  // Wine run as root still opens such a file for writing, as root opens any file; Windows does
  // not, and the program honours the attribute itself.
  if ((GetFileAttributesW(name) & FILE_ATTRIBUTE_READONLY) == 0)
    whyNot_ = path.toStdString() + " lost its read-only attribute";
}

UnwritableFile::~UnwritableFile() {
  if (!locked_) return;
  const auto name = reinterpret_cast<const wchar_t*>(path_.utf16());
  SetFileAttributesW(name, GetFileAttributesW(name) & ~DWORD{FILE_ATTRIBUTE_READONLY});
}

// The file layer words Windows' errors by the error numbers they stand for.
QString UnwritableFile::refusal() {
  return QString::fromLocal8Bit(std::generic_category().message(EACCES));
}
