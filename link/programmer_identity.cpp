// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "programmer_identity.h"

#include "hid_device_controller.h"

namespace hidlink {

bool IsProgrammerDevice(const HidDevice& device) { return hasProgrammerIdentity(device.info()); }

bool hasProgrammerIdentity(const HidDeviceInfo& info) {
  // The IDs first: on some platforms the usage costs a look at the device itself.
  return info.vendorId == programmerVendorId && info.productId == programmerProductId &&
         info.usage == programmerUsage && info.usagePage == programmerUsagePage;
}

}  // namespace hidlink
