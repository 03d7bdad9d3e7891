// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <span>

namespace view {

class HexDocument;

// The view takes exactly the image's bytes; its change notice runs before this returns.
void ArrayToMPHex(HexDocument& document, std::span<const std::uint8_t> image);

// The image takes the view's first bytes. Where the view is shorter, the rest of the image
// becomes `fill`, never what an earlier image left there. Costs the image's size, not the
// view's.
void MPHexToArray(const HexDocument& document, std::span<std::uint8_t> image, std::uint8_t fill);

}  // namespace view
