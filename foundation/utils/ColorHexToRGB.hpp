#pragma once
// Reads an HTML colour text, "#RRGGBB" or "#RRGGBBAA", into channels from 0 to 1 (alpha 1 when
// not given). A text that cannot be read gives transparent black (0, 0, 0, 0).
#include <string_view>

#include "engine/core/Color.hpp"

namespace Utils {

engine::Color ColorHexToRGB(std::string_view hexColor);

}  // namespace Utils
