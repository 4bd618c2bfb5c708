/*
 * Turns pairs of hex digits into colour channels, giving up with a default colour at the first
 * malformed part.
 */
#include "foundation/utils/ColorHexToRGB.hpp"

namespace Utils {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// "#FF8000" has three pairs: 255, 128 and 0 give 1, about 0.502 and 0, and alpha keeps its preset
// 1.
engine::Color ColorHexToRGB(std::string_view hexColor) {
  if (hexColor.size() != 7 && hexColor.size() != 9) return {};
  if (hexColor[0] != '#') return {};
  float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  const std::size_t count = (hexColor.size() - 1) / 2;
  for (std::size_t i = 0; i < count; ++i) {
    const int high = HexDigit(hexColor[1 + 2 * i]);
    const int low = HexDigit(hexColor[2 + 2 * i]);
    // HexDigit marks a non-hex character with -1.
    if (high < 0 || low < 0) return {};
    channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  return engine::Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace Utils
