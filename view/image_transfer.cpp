// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "image_transfer.h"

#include <algorithm>

#include "hex_document.h"

namespace view {

// Copies a raw image into the document and back out. Loading takes the image's own length, while
// copying out keeps the caller's span at its size.
void ArrayToMPHex(HexDocument& document, std::span<const std::uint8_t> image) {
  document.load(QByteArray(reinterpret_cast<const char*>(image.data()),
                           static_cast<qsizetype>(image.size())));
}

void MPHexToArray(const HexDocument& document, std::span<std::uint8_t> image, std::uint8_t fill) {
  const auto view = std::span(reinterpret_cast<const std::uint8_t*>(document.bytes().constData()),
                              static_cast<std::size_t>(document.size()));
  // With 10 bytes in the document and a 16-byte image, 10 are copied and 6 filled; bytes beyond
  // the image are left out.
  const auto copied = std::min(view.size(), image.size());
  std::ranges::copy(view.first(copied), image.begin());
  std::ranges::fill(image.subspan(copied), fill);
}

}  // namespace view
