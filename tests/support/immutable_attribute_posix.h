// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

// Permission bits do not stop root; the immutable attribute does. Sets or clears it on the file
// or folder at `path` (opened with `openFlags`); empty when done, else why not.
std::string setImmutable(const std::string& path, bool on, int openFlags);
// The last system error, worded.
[[nodiscard]] std::string lastErrorText();
