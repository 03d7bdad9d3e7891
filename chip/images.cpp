// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "images.h"

#include <algorithm>

namespace chip {

// Hands out the program's single image store and changes its chip image together with the flags
// for unknown bytes. Learning bytes clears their flags; forgetting sets them and leaves the old
// contents in place.
ImageStore& programImages() {
  static ImageStore store;
  return store;
}

void clearAllImages(ImageStore& store) {
  std::ranges::fill(store.EditImage, clearedByte);
  std::ranges::fill(store.ChipImage, clearedByte);
  std::ranges::fill(store.PageDirtyMap, 0);
  // A clear bit means known, so the 0xFF just filled in counts as chip content.
  store.chipUnknown.reset();
}

void forgetChipImage(ImageStore& store) { store.chipUnknown.set(); }

void learnChipBytes(ImageStore& store, std::size_t address, std::span<const std::uint8_t> bytes) {
  // The range must end within the image, since the copy checks no bounds.
  std::ranges::copy(bytes, store.ChipImage.begin() + static_cast<std::ptrdiff_t>(address));
  for (std::size_t i = 0; i < bytes.size(); ++i) store.chipUnknown.reset(address + i);
}

void forgetChipBytes(ImageStore& store, std::size_t address, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) store.chipUnknown.set(address + i);
}

void clearEditImage(ImageStore& store) { std::ranges::fill(store.EditImage, clearedByte); }

}  // namespace chip
