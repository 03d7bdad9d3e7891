// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCommandLineParser>
#include <QString>
#include <cstdint>
#include <optional>

#include "options/options.h"

// The options of serial numbers, batch runs and logs, and of how a write proves itself.
namespace cli {

// The number option `name` into `value`, left as it is when the option is not given; the usage
// error when its value is no number.
[[nodiscard]] std::optional<QString> readCount(const QCommandLineParser& parser,
                                               const QString& name, std::uint64_t& value);

void addProductionOptions(QCommandLineParser& parser);
// Reads them into `options`; the usage error, if any.
[[nodiscard]] std::optional<QString> readProductionOptions(const QCommandLineParser& parser,
                                                           Options& options);

}  // namespace cli
