// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <algorithm>
#include <string>
#include <vector>

#include "operations_fixture.h"

namespace chip {
// Has to be in the namespace of ChipType: GoogleTest finds PrintTo by argument-dependent lookup.
void PrintTo(const ChipType& type, std::ostream* out) { *out << type.menuItem; }
}  // namespace chip

namespace {

class RoundTrip : public Operations, public testing::WithParamInterface<chip::ChipType> {};

TEST_P(RoundTrip, WrittenImageReadsBack) {
  // Clears the images, so the pattern is copied into EditImage only afterwards.
  useChip(GetParam());
  const auto image = pattern(capacity());
  std::ranges::copy(image, images.EditImage.begin());
  write(false, false);
  EXPECT_EQ(chipContents(), image);
  EXPECT_TRUE(host.messages.empty());

  // Without this the images would still hold the pattern from the write, and the checks below
  // would pass even if the read delivered nothing.
  chip::clearAllImages(images);
  EXPECT_TRUE(read());
  EXPECT_EQ(editInUse(), image);
  EXPECT_EQ(chipImageInUse(), image);
}

TEST_P(RoundTrip, ErasedChipReadsBlankWhileTheImageStays) {
  const auto image = pattern(static_cast<std::size_t>(GetParam().capacity));
  // The capacity comes from the parameter above because images.ChipCapacity is set only by this
  // call.
  useChip(GetParam(), image);
  ASSERT_TRUE(read());
  write(true, false);
  EXPECT_EQ(chipContents(), std::vector<std::uint8_t>(capacity(), 0xFF));
  EXPECT_EQ(editInUse(), image) << "erasing leaves the image to write back";

  // The second read replaces the kept image with the blank chip, which shows that the chip and not
  // only the log was erased.
  EXPECT_TRUE(read());
  EXPECT_EQ(editInUse(), std::vector<std::uint8_t>(capacity(), 0xFF));
}

TEST_P(RoundTrip, FastWriteAfterAnEraseRestoresEveryPage) {
  const auto image = pattern(static_cast<std::size_t>(GetParam().capacity));
  useChip(GetParam(), image);
  ASSERT_TRUE(read());
  write(true, false);
  // Drops the requests of the read and the erase, so the count at the end is that of the fast
  // write alone.
  device.clearLog();
  write(false, true);
  EXPECT_EQ(chipContents(), image);
  // After the erase the chip is all 0xFF, while pattern() yields values below 251. Every page
  // therefore differs and has to be sent.
  EXPECT_EQ(device.requests().size(), capacity() / chip::pageBytes(images.ChipFamily));
}

INSTANTIATE_TEST_SUITE_P(EveryChipType, RoundTrip, testing::ValuesIn(chip::chipCatalogue),
                         [](const auto& info) { return std::string(info.param.menuItem); });

struct OneEditCase {
  const char* chip;
  // Compared byte for byte with the start of the single request that the edit causes.
  std::vector<std::uint8_t> requestHead;  // bytes 0-4
  std::size_t pageSize;
  friend void PrintTo(const OneEditCase& c, std::ostream* out) { *out << c.chip; }
};

class FastWrite : public Operations, public testing::WithParamInterface<OneEditCase> {};

TEST_P(FastWrite, AfterOneEditSendsOnlyThatPage) {
  useChip(GetParam().chip, pattern(static_cast<std::size_t>(typeOf(GetParam().chip).capacity)));
  ASSERT_TRUE(read());
  // Address 100 lies in the page starting at 96 = 0x60 for both page sizes: 100 / 32 = 3 and 3 *
  // 32 = 96, 100 / 8 = 12 and 12 * 8 = 96. XOR with 0xFF changes the byte whatever it held.
  images.EditImage[100] ^= 0xFF;
  device.clearLog();
  write(false, true);

  const auto requests = device.requests();
  ASSERT_EQ(requests.size(), 1u);
  const auto& request = requests.front();
  EXPECT_TRUE(std::ranges::equal(std::span(request).first(5), GetParam().requestHead));
  // The page data starts at byte 11 of the request, and the whole page goes out, not just the
  // edited byte.
  EXPECT_TRUE(std::equal(request.begin() + 11, request.begin() + 11 + GetParam().pageSize,
                         images.EditImage.begin() + 96));
  EXPECT_EQ(chipContents(), editInUse());
  EXPECT_EQ(host.count("fill"), 1);
}

TEST_P(FastWrite, RightAfterACompletedOneSendsNothing) {
  useChip(GetParam().chip, pattern(static_cast<std::size_t>(typeOf(GetParam().chip).capacity)));
  ASSERT_TRUE(read());
  // Covers addresses 40 to 339, so it spans several pages of either size. The second write finds
  // nothing to send only if the first one recorded all of them as written.
  std::fill_n(images.EditImage.begin() + 40, 300, 0x5A);
  write(false, true);
  device.clearLog();
  write(false, true);
  EXPECT_TRUE(device.requests().empty());
}

TEST_P(FastWrite, AfterAFailedWriteSendsTheUnconfirmedPagesAgain) {
  useChip(GetParam().chip);
  std::ranges::copy(pattern(capacity()), images.EditImage.begin());
  // Counted from 0, so pages 0 and 1 are confirmed before the failure.
  device.failWriteAt(2);  // the third page's answer carries another code
  write(false, false);
  ASSERT_EQ(host.messages.size(), 1u);
  device.clearLog();
  write(false, true);
  const auto requests = device.requests();
  // Only the two confirmed pages are left out: 1024 - 2 = 1022 requests for the 24С256 and 256 - 2
  // = 254 for the 24С16.
  ASSERT_EQ(requests.size(), capacity() / GetParam().pageSize - 2);
  // Page 2 comes first again, at address 64 or 16; the page whose answer was wrong counts as not
  // written.
  EXPECT_EQ(requests.front()[4], 2 * GetParam().pageSize);
  EXPECT_EQ(chipContents(), editInUse());
}

INSTANTIATE_TEST_SUITE_P(EachFamily, FastWrite,
                         testing::Values(OneEditCase{"24С256", {0x00, 0xDF, 0xA0, 0x00, 0x60}, 32},
                                         OneEditCase{"24С16", {0x00, 0xDC, 0xA0, 0x00, 0x60}, 8}),
                         [](const auto& info) {
                           // The two rows differ in page size, which is enough to give them
                           // distinct names.
                           return info.param.pageSize == 8 ? "Small" : "Large";
                         });

}  // namespace
