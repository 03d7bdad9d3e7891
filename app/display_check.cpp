// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "display_check.h"

#include <QtGlobal>
#include <algorithm>
#include <cstdio>
#include <cstring>

// On Unix other than macOS, looks for a sign of a display in the arguments and the environment,
// without connecting to one. A program calls this before it constructs QApplication, and ends with
// the code from reportNoDisplay when the answer is false.
bool displayAvailable(std::span<char* const> arguments) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
  // Only the option's presence counts; the platform named after it is not examined.
  const bool platformNamed = std::ranges::any_of(arguments, [](const char* argument) {
    return std::strcmp(argument, "-platform") == 0 || std::strcmp(argument, "--platform") == 0;
  });
  // A variable set to an empty string counts the same as an unset one.
  return platformNamed || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
         !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#else
  // Windows and macOS always have their one display.
  static_cast<void>(arguments);
  return true;
#endif
}

int reportNoDisplay(const char* program) {
  std::fprintf(stderr,
               "%s: нет дисплея для окна (DISPLAY и WAYLAND_DISPLAY не заданы); без окна "
               "работает pelnovo-cli\n",
               program);
  // Nonzero, so that the calling shell or script sees a failure.
  return 1;
}
