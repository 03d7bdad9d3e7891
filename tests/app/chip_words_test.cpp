// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The status bar's checksum and the chip names as the window shows them.

#include <gtest/gtest.h>

#include <algorithm>

#include "app/chip_words.h"
#include "app/ui_texts.h"
#include "chip/checksum.h"
#include "chip/images.h"
#include "support/fresh_store.h"
#include "support/qt_printers.h"

namespace {

struct ClearedSum {
  std::size_t catalogueIndex;
  const char* digits;
  friend void PrintTo(const ClearedSum& c, std::ostream* out) { *out << c.catalogueIndex; }
};

class ClearedImageChecksum : public testing::TestWithParam<ClearedSum> {};

TEST_P(ClearedImageChecksum, ShowsSixDigitsOfTheSumOfItsCapacity) {
  const auto& store = freshStore(chip::chipCatalogue[GetParam().catalogueIndex]);
  EXPECT_EQ(checksumText(chip::ImageChecksum(store)),
            QString::fromUtf8(ui::checksumPrefix) + GetParam().digits);
}

INSTANTIATE_TEST_SUITE_P(EveryChipType, ClearedImageChecksum,
                         testing::Values(ClearedSum{0, "00FF00"}, ClearedSum{1, "01FE00"},
                                         ClearedSum{2, "03FC00"}, ClearedSum{3, "07F800"},
                                         ClearedSum{4, "0FF000"}, ClearedSum{5, "1FE000"},
                                         ClearedSum{6, "3FC000"}, ClearedSum{7, "7F8000"},
                                         ClearedSum{8, "FF0000"}));

TEST(ImageChecksum, CountsOnlyTheBytesInUse) {
  auto& store = freshStore(chip::chipCatalogue[0]);
  store.EditImage[0] = 0x01;
  store.EditImage[256] = 0x00;  // beyond a 24C02: must not count
  EXPECT_EQ(checksumText(chip::ImageChecksum(store)),
            QString::fromUtf8(ui::checksumPrefix) + "00FE02");
}

TEST(ImageChecksum, AllZeroImageSumsToZero) {
  auto& store = freshStore(chip::chipCatalogue[8]);
  std::ranges::fill(store.EditImage, 0);
  EXPECT_EQ(chip::ImageChecksum(store), 0u);
  EXPECT_EQ(checksumText(0), QString::fromUtf8(ui::checksumPrefix) + "000000");
}

TEST(ChipCatalogue, CaptionsUseTheCyrillicEs) {
  for (const auto& type : chip::chipCatalogue) {
    EXPECT_EQ(chipCaption(type).left(3), QStringLiteral("24\u0421")) << type.menuItem;
    EXPECT_EQ(chipCaption(type).mid(3), QString::fromLatin1(type.name.substr(3))) << type.menuItem;
  }
}

// The names come from the catalogue's part numbers, so a part the catalogue gains is named
// like the others without a word of the window's changing.
TEST(ChipCatalogue, CaptionsFollowThePartNumber) {
  const chip::ChipType larger{"24C1024", 131072, chip::LargeFamily, "N2410241", 0};
  EXPECT_EQ(chipCaption(larger), QStringLiteral("24\u04211024"));
}

}  // namespace
