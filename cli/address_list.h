// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <cstddef>
#include <vector>

namespace cli {

// "0x0012 0x0047 ...", the first `shown` of them, and how many more.
[[nodiscard]] QString addressList(const std::vector<std::size_t>& addresses,
                                  std::size_t shown = 16);

}  // namespace cli
