#pragma once

#include <cstdint>
#include <string>

#include "images.h"

namespace chip {

inline constexpr char checksumPrefix[] = "КС: ";

// Byte sum of the image in use; at most 65536 * 255, so it never wraps and fits six hex digits.
[[nodiscard]] std::uint32_t ImageChecksum(const ImageStore& store);

// The status bar's form of a checksum: the prefix and six uppercase hex digits.
[[nodiscard]] std::string checksumText(std::uint32_t checksum);

}  // namespace chip
