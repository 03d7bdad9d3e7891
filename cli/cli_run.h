// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringList>

namespace cli {

// The whole command line run: parses, runs the command on its programmers, prints, and
// returns the exit code. Never asks a question.
[[nodiscard]] int run(const QStringList& arguments);

}  // namespace cli
