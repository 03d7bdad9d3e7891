// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <memory>
#include <span>
#include <variant>

#include "capture/capture_writer.h"
#include "options/options.h"

namespace cli {

// The capture --trace=FILE asks for, its header holding what the run is.
[[nodiscard]] std::variant<std::unique_ptr<CaptureWriter>, QString> startCapture(
    const Options& options);

// Puts the image FILE held (`content`, as the run read it) into the capture, so that its replay
// needs nothing else. An image on standard input is gone once read: that capture replays only
// with the same image on its input.
void captureInput(CaptureWriter& capture, const Options& options, const QByteArray& content);

// The SHA-256 of the image a read saved (in FILE, or on standard output), for its replay to
// compare.
[[nodiscard]] QString imageDigest(const Options& options, std::span<const std::uint8_t> chip);

}  // namespace cli
