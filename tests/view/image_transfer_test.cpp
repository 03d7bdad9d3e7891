// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <algorithm>
#include <array>
#include <cstdint>

#include "view/hex_document.h"
#include "view/image_transfer.h"

namespace {

// Checks the copying between a fixed-size memory image and the document of the hex view, in both
// directions. ArrayToMPHex replaces the whole document and drops its marks and undo history.
// MPHexToArray copies as much as the image can hold and fills the rest with a given byte. The
// image here has 256 bytes, and the documents are shorter, equal or longer.
constexpr std::size_t capacity = 256;

TEST(ArrayToMPHex, ViewTakesExactlyTheImageWithNoHistory) {
  view::HexDocument document;
  document.load(QByteArray(1000, 'x'));
  // The edit leaves a mark and an undo step that the transfer must clear.
  ASSERT_TRUE(document.overwriteByte(3, 0x12));
  std::array<std::uint8_t, capacity> image{};
  image[7] = 0x42;
  // Watching starts after the load and the edit, so the count below holds the transfer's signals
  // alone.
  QSignalSpy changes(&document, &view::HexDocument::changed);

  view::ArrayToMPHex(document, image);

  EXPECT_EQ(document.size(), qsizetype{capacity});
  EXPECT_EQ(document.byteAt(7), 0x42);
  EXPECT_FALSE(document.isMarked(3));
  EXPECT_FALSE(document.undoStack().canUndo());
  EXPECT_FALSE(document.isModified());
  EXPECT_EQ(changes.count(), 1);
}

struct TransferCase {
  const char* name;
  qsizetype viewBytes;
  friend void PrintTo(const TransferCase& c, std::ostream* out) { *out << c.name; }
};

class MPHexToArrayCase : public testing::TestWithParam<TransferCase> {};

TEST_P(MPHexToArrayCase, ImageTakesTheViewAndTheRestIsCleared) {
  view::HexDocument document;
  QByteArray content(GetParam().viewBytes, '\0');
  // 251 does not divide 256, so content taken from the wrong block shows: offset 256 holds 5, not
  // 0.
  for (qsizetype i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i % 251);
  document.load(content);
  // The second half lies outside the span handed over and must keep its 0x5A.
  std::array<std::uint8_t, 2 * capacity> image;
  image.fill(0x5A);  // leftovers that must not survive

  view::MPHexToArray(document, std::span(image).first(capacity), 0xFF);

  for (std::size_t i = 0; i < capacity; ++i) {
    // With 100 bytes in the view, offsets 0 to 99 come from it and 100 to 255 are 0xFF; with
    // 70000, only the first 256 count.
    const auto expected = static_cast<qsizetype>(i) < content.size()
                              ? static_cast<std::uint8_t>(content[static_cast<qsizetype>(i)])
                              : std::uint8_t{0xFF};
    ASSERT_EQ(image[i], expected) << "offset " << i;
  }
  EXPECT_TRUE(std::all_of(image.begin() + capacity, image.end(), [](auto b) { return b == 0x5A; }))
      << "bytes beyond the capacity are not the transfer's";
}

INSTANTIATE_TEST_SUITE_P(ViewLengths, MPHexToArrayCase,
                         testing::Values(TransferCase{"Empty", 0}, TransferCase{"Shorter", 100},
                                         TransferCase{"Exact", 256}, TransferCase{"Longer", 70000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MPHexToArray, RepeatedNoticeGivesTheSameImage) {
  view::HexDocument document;
  document.load(QByteArray(300, '\x11'));
  std::array<std::uint8_t, capacity> once{};
  std::array<std::uint8_t, capacity> twice{};
  view::MPHexToArray(document, once, 0xFF);
  view::MPHexToArray(document, twice, 0xFF);
  // The second pass runs over an image that is already filled and must not alter it.
  view::MPHexToArray(document, twice, 0xFF);
  EXPECT_EQ(once, twice);
}

}  // namespace
