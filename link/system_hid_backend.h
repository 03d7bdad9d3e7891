// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>
#include <string>

#include "hid_backend.h"

namespace hidlink {

// The machine's real HID devices, by this platform's means (system_hid_backend_<platform>.cpp).
[[nodiscard]] std::unique_ptr<HidBackend> makeSystemHidBackend();

// What reaches the devices, with its version where it has one: for a report to read.
[[nodiscard]] std::string systemHidDescription();

}  // namespace hidlink
