// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <algorithm>

#include "chip/checksum.h"
#include "chip/images.h"
#include "support/fresh_store.h"

namespace {

// A capacity must divide by 256 without remainder, so no chip in the catalogue ends in a partly
// filled 32-byte block.
TEST(ChipCatalogue, CapacitiesAreWholeBlocks) {
  for (const auto& type : chip::chipCatalogue) EXPECT_EQ(type.capacity % 256, 0) << type.menuItem;
}

TEST(ClearAllImages, ClearsBothImagesAndTheWholePageMap) {
  // The marks at 65535 and 2047 lie far beyond a 256-byte chip, so a clear bounded by ChipCapacity
  // would leave them for the scans below to find.
  auto& store = freshStore(chip::chipCatalogue[8]);
  store.EditImage[65535] = 1;
  store.ChipImage[0] = 2;
  store.PageDirtyMap[2047] = 1;
  store.ChipCapacity = 256;  // a small chip still clears the whole arrays
  chip::clearAllImages(store);
  EXPECT_TRUE(std::ranges::all_of(store.EditImage, [](auto b) { return b == 0xFF; }));
  EXPECT_TRUE(std::ranges::all_of(store.ChipImage, [](auto b) { return b == 0xFF; }));
  EXPECT_TRUE(std::ranges::all_of(store.PageDirtyMap, [](auto b) { return b == 0; }));
}

}  // namespace
