// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "chip/chip_catalogue.h"
#include "chip/images.h"

// Images as selecting the chip type leaves them: all 0xFF, the type's capacity and family.
inline chip::ImageStore& freshStore(const chip::ChipType& type) {
  static chip::ImageStore store;
  store.ChipCapacity = type.capacity;
  store.ChipFamily = type.family;
  chip::clearAllImages(store);
  return store;
}
