// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <optional>

#include "image_range.h"
#include "options.h"

namespace cli {

// Where the options put the FILE's bytes on the chip.
[[nodiscard]] Placement placementOf(const Options& options);
// Why the FILE cannot go where the options put it, before it is read: a HEX or S-record file
// carries its own addresses, and moving them by --offset would write bytes where the file
// does not say.
[[nodiscard]] std::optional<QString> placementProblem(const Options& options);

}  // namespace cli
