// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "images.h"

#include <algorithm>

namespace chip {

ImageStore& programImages() {
  static ImageStore store;
  return store;
}

void clearAllImages(ImageStore& store) {
  std::ranges::fill(store.EditImage, clearedByte);
  std::ranges::fill(store.ChipImage, clearedByte);
  std::ranges::fill(store.PageDirtyMap, 0);
  store.chipImageKnown = true;
}

void forgetChipImage(ImageStore& store) { store.chipImageKnown = false; }

void clearEditImage(ImageStore& store) { std::ranges::fill(store.EditImage, clearedByte); }

}  // namespace chip
