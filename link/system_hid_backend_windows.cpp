// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "system_hid_backend.h"
#include "windows_hid_backend.h"

namespace hidlink {

std::unique_ptr<HidBackend> makeSystemHidBackend() { return std::make_unique<WindowsHidBackend>(); }

}  // namespace hidlink
