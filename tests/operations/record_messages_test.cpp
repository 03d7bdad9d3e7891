// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <functional>
#include <string>
#include <vector>

#include "app/operation_texts.h"
#include "operations_fixture.h"

namespace {

// What the user reads after a blank check or a checksum comparison, against what the chip
// and the image hold.
struct MessageCase {
  const char* name;
  // The caption the window shows; typeOf() looks it up in the catalogue.
  const char* chip;
  // Changes the blank starting state before the chip is plugged. Both arguments come in filled
  // with 0xFF, so a row sets only the bytes it is about.
  std::function<void(std::vector<std::uint8_t>& chip, chip::Image& image)> prepare;
  bool checksum;  // else the blank check
  std::string expected;
  friend void PrintTo(const MessageCase& c, std::ostream* out) { *out << c.name; }
};

class Messages : public Operations, public testing::WithParamInterface<MessageCase> {};

TEST_P(Messages, SayWhatTheProgrammerFoundInHexPaddedToTheirWidth) {
  const auto& type = typeOf(GetParam().chip);
  // The contents are as long as this chip, while the image keeps the full size of chip::Image.
  // That lets a row change an image byte past the chip's end.
  std::vector<std::uint8_t> contents(static_cast<std::size_t>(type.capacity), 0xFF);
  chip::Image image{};
  image.fill(0xFF);
  GetParam().prepare(contents, image);
  useChip(GetParam().chip, contents);
  // Must come after useChip(), which clears all images and would wipe the prepared one.
  images.EditImage = image;

  if (GetParam().checksum)
    compareChecksums();
  else
    blankCheck();
  // Compares the whole list, so a second message would fail as well as a wrong one.
  EXPECT_EQ(host.messages, std::vector<std::string>{GetParam().expected});
}

// Leaves chip and image as the test filled them, all 0xFF.
const auto untouched = [](auto&, auto&) {};

std::string notBlank(const char* value, const char* address) {
  return std::string(ui::chipNotBlankText) + value + std::string(ui::atAddressText) + address;
}

// The last part of the text follows from the two sums. One side is made a string_view so that the
// characters are compared; two const char* would compare as pointers.
std::string sums(const char* chipSum, const char* imageSum) {
  return std::string(ui::chipChecksumText) + chipSum + std::string(ui::bufferChecksumText) +
         imageSum +
         std::string(std::string_view(chipSum) == imageSum ? ui::checksumsEqualText
                                                           : ui::checksumsDifferText);
}

// The sums add up bytes over the chip's capacity. A blank 24С256 gives 32768 * 0xFF = 0x7F8000,
// and one byte set to 0 takes 0xFF off, leaving 0x7F7F01. A blank 24С02 gives 256 * 0xFF = 0xFF00,
// padded to 00FF00; the image's zero at 256 is one past its last address, so the sums stay equal.
INSTANTIATE_TEST_SUITE_P(
    BlankCheckAndChecksum, Messages,
    testing::Values(
        MessageCase{"BlankChip", "24С256", untouched, false, std::string(ui::chipBlankText)},
        MessageCase{"ByteFoundAt0x100", "24С256", [](auto& chip, auto&) { chip[0x100] = 0x3C; },
                    false, notBlank("3C", "000100")},
        MessageCase{"SmallByteFoundAtTheLastAddress", "24С16",
                    [](auto& chip, auto&) { chip[0x7FF] = 0x05; }, false, notBlank("05", "0007FF")},
        MessageCase{"EqualSums", "24С256", untouched, true, sums("7F8000", "7F8000")},
        MessageCase{"ChipSumDiffers", "24С256", [](auto& chip, auto&) { chip[7] = 0x00; }, true,
                    sums("7F7F01", "7F8000")},
        MessageCase{"ImageBeyondTheChipIsNotSummed", "24С02",
                    [](auto&, auto& image) { image[256] = 0x00; }, true, sums("00FF00", "00FF00")},
        MessageCase{"AllZeroSumsPadToSixDigits", "24С512",
                    [](auto& chip, auto& image) {
                      std::ranges::fill(chip, 0);
                      image.fill(0);
                    },
                    true, sums("000000", "000000")}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
