// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

namespace hidlink {

class HidDevice;
struct HidDeviceInfo;

inline constexpr std::uint16_t programmerVendorId = 0x16C0;
inline constexpr std::uint16_t programmerProductId = 0x0480;
inline constexpr std::uint16_t programmerUsage = 0x0200;
inline constexpr std::uint16_t programmerUsagePage = 0xFFAB;

// The programmer is any device with its vendor and product ID and its top-level usage; nothing
// else about the device counts.
[[nodiscard]] bool IsProgrammerDevice(const HidDevice& device);
[[nodiscard]] bool hasProgrammerIdentity(const HidDeviceInfo& info);

}  // namespace hidlink
