#include "checksum.h"

#include <numeric>

#include "hex_text.h"

namespace chip {

std::uint32_t ImageChecksum(const ImageStore& store) {
  const auto bytes = store.editInUse();
  return std::accumulate(bytes.begin(), bytes.end(), std::uint32_t{0});
}

std::string checksumText(std::uint32_t checksum) { return checksumPrefix + hexText(checksum, 6); }

}  // namespace chip
