// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <span>

// Without a screen to open the window on, Qt's platform plugin aborts the program with a page
// of advice. The window programs check first and say so in one line instead.

// Whether Qt will find a display: the environment names one, or Qt is told its platform.
[[nodiscard]] bool displayAvailable(std::span<char* const> arguments);

// Prints the one line on standard error and returns the exit code to end with.
int reportNoDisplay(const char* program);
