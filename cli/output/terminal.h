// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <cstdio>

namespace cli {

// Whether standard error goes to a terminal, where a progress line can redraw itself.
// Each platform's answer in terminal_<platform>.cpp.
[[nodiscard]] bool errorStreamIsTerminal();
// Whether someone at a terminal can answer a prompt: standard input and error both go to one.
[[nodiscard]] bool promptCanBeAnswered();
// Standard input and output carry an image's bytes as they are, not as text whose line ends
// and end-of-file byte the system may change.
void rawStandardStreams();
// Writes text to standard output or error as the reader there reads it.
void writeText(std::FILE* stream, const QString& text);

}  // namespace cli
