// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringList>

namespace cli {

// The arguments as the user gave them, every file name intact, with the console made ready
// for the program's UTF-8 output. Each platform's way in command_line_<platform>.cpp; the
// application object exists already.
[[nodiscard]] QStringList commandLine(int argc, char* argv[]);

}  // namespace cli
