// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "command_line.h"
#include "files/native_name.h"

namespace cli {

// Byte for byte: Qt's own list turns a file name that is no UTF-8 into U+FFFD, so that it
// names another file or none. The terminal takes UTF-8 as it is.
QStringList commandLine(int argc, char* argv[]) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << files::nameFromNative(argv[i]);
  return arguments;
}

}  // namespace cli
