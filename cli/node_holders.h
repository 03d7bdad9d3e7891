// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringList>

namespace cli {

// Other processes with the device node open, as "pid (name)"; empty where the system cannot
// tell. Each platform's answer in node_holders_<platform>.cpp.
[[nodiscard]] QStringList nodeHolders(const QString& node);

}  // namespace cli
