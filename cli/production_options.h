// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCommandLineParser>
#include <QString>
#include <optional>

#include "options.h"

// The options of serial numbers, batch runs and logs, and of how a write proves itself.
namespace cli {

void addProductionOptions(QCommandLineParser& parser);
// Reads them into `options`; the usage error, if any.
[[nodiscard]] std::optional<QString> readProductionOptions(const QCommandLineParser& parser,
                                                           Options& options);

}  // namespace cli
