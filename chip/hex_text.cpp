#include "hex_text.h"

#include <cstdio>

namespace chip {

std::string hexText(std::uint32_t value, int digits) {
  char text[16];
  const int length = std::snprintf(text, sizeof text, "%0*X", digits, static_cast<unsigned>(value));
  return std::string(text, static_cast<std::size_t>(length));
}

}  // namespace chip
