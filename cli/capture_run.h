#pragma once

#include <QString>
#include <memory>
#include <variant>

#include "capture_writer.h"
#include "options.h"

namespace cli {

// The capture --trace=FILE asks for, its header holding what the run is.
[[nodiscard]] std::variant<std::unique_ptr<CaptureWriter>, QString> startCapture(
    const Options& options);

// Puts the image FILE into the capture, so that its replay needs nothing else. An image on
// standard input is gone once read: that capture replays only with the same image on its input.
void captureInput(CaptureWriter& capture, const Options& options);

// The SHA-256 of what a read saved in FILE, for its replay to compare; empty for standard
// output or a file that cannot be read back.
[[nodiscard]] QString savedImageDigest(const QString& file);

}  // namespace cli
