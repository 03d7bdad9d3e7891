// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <unistd.h>

#include "output/terminal.h"

namespace cli {

bool errorStreamIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

bool promptCanBeAnswered() { return ::isatty(STDIN_FILENO) == 1 && errorStreamIsTerminal(); }

// Every stream is raw already.
void rawStandardStreams() {}

void writeText(std::FILE* stream, const QString& text) {
  const QByteArray bytes = text.toLocal8Bit();
  std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
}

}  // namespace cli
