// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>

#include "hid_backend.h"

namespace hidlink {

// The machine's real HID devices, by this platform's means (system_hid_backend_<platform>.cpp).
[[nodiscard]] std::unique_ptr<HidBackend> makeSystemHidBackend();

}  // namespace hidlink
