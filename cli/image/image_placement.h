// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <optional>

#include "image/image_range.h"
#include "options/options.h"

namespace cli {

// Where the options put the FILE's bytes on the chip.
[[nodiscard]] Placement placementOf(const Options& options);
// Why the FILE cannot go where the options put it, before it is read: a HEX or S-record file
// carries its own addresses, and moving them by --offset would write bytes where the file
// does not say.
[[nodiscard]] std::optional<QString> placementProblem(const Options& options);
// Why the serial number cannot be stamped when the options name a range: a range promises
// that nothing outside it is written, and a stamp outside it would break that promise.
// `placed` is the file as placed on the chip.
[[nodiscard]] std::optional<QString> stampProblem(const Options& options,
                                                  const formats::ImageData& placed);

}  // namespace cli
