// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "terminal.h"

namespace cli {

// A console redraws the progress line only where it takes the terminal sequences that do it
// (Windows 10 and later); a pipe or a file is no console at all.
bool errorStreamIsTerminal() {
  const HANDLE error = ::GetStdHandle(STD_ERROR_HANDLE);
  DWORD mode = 0;
  if (::GetFileType(error) != FILE_TYPE_CHAR || !::GetConsoleMode(error, &mode)) return false;
  return (mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0 ||
         ::SetConsoleMode(error, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != FALSE;
}

bool promptCanBeAnswered() {
  DWORD mode = 0;
  return ::GetConsoleMode(::GetStdHandle(STD_INPUT_HANDLE), &mode) != FALSE &&
         errorStreamIsTerminal();
}

// The C runtime opens them as text: a 0x1A byte would end the input and every 0x0A going out
// would gain a 0x0D.
void rawStandardStreams() {
  std::fflush(stdout);
  (void)::_setmode(::_fileno(stdin), _O_BINARY);
  (void)::_setmode(::_fileno(stdout), _O_BINARY);
}

// A console takes the text as it is, whatever its code page; a pipe or a file gets the bytes of
// the program's own code page (UTF-8).
void writeText(std::FILE* stream, const QString& text) {
  std::fflush(stream);
  const HANDLE handle = ::GetStdHandle(stream == stderr ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  DWORD written = 0;
  if (::GetFileType(handle) == FILE_TYPE_CHAR && ::GetConsoleMode(handle, &mode) &&
      ::WriteConsoleW(handle, text.utf16(), static_cast<DWORD>(text.size()), &written, nullptr))
    return;
  const QByteArray bytes = text.toLocal8Bit();
  std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
}

}  // namespace cli
