// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "formats/image_overlay.h"

namespace {

// Lays this image of two separate segments over a buffer, then over a plain background, and checks
// the bytes together with the flags that tell which of them came from the file.
const formats::ImageData twoSegments{{{1, {0x11, 0x12}}, {6, {0x61, 0x62, 0x63}}}};

TEST(ImageOverlay, LaysTheFileOverTheBufferAndMarksWhatItHolds) {
  // Eight bytes end at address 7, so 0x63, meant for address 8, is dropped.
  const std::vector<std::uint8_t> buffer{0, 1, 2, 3, 4, 5, 6, 7};
  const formats::Overlay laid = formats::overlay(twoSegments, buffer);
  EXPECT_EQ(laid.bytes, (std::vector<std::uint8_t>{0, 0x11, 0x12, 3, 4, 5, 0x61, 0x62}));
  EXPECT_EQ(laid.held, (std::vector<bool>{false, true, true, false, false, false, true, true}));
}

TEST(ImageOverlay, FillsWhatTheFileLeavesOutWithTheBackground) {
  // With a length of 4, the segment at 6 lies wholly outside and leaves no trace.
  const formats::Overlay laid = formats::overlay(twoSegments, 4, 0xFF);
  EXPECT_EQ(laid.bytes, (std::vector<std::uint8_t>{0xFF, 0x11, 0x12, 0xFF}));
  EXPECT_EQ(laid.held, (std::vector<bool>{false, true, true, false}));
}

}  // namespace
