// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCommandLineParser>
#include <QString>
#include <optional>

#include "options/options.h"

// The options that pick a part of the chip, how often a read is repeated, and how progress is
// told to a program that runs this one.
namespace cli {

void addRangeOptions(QCommandLineParser& parser);
// Reads them into `options` (whose command and chip are known); the usage error, if any.
[[nodiscard]] std::optional<QString> readRangeOptions(const QCommandLineParser& parser,
                                                      Options& options);

}  // namespace cli
