/*
 * Turns vital values into bar positions and label text; a position that cannot be computed falls
 * back to the empty end.
 */
#include "ui/hud/VitalBars.hpp"

#include <cmath>
#include <stdexcept>

#include "foundation/utils/SaturatingInt.hpp"
#include "player/inventory/InventoryCount.hpp"

namespace VitalBars {

float BarX(float value, float max, float span, float empty) {
  if (!std::isfinite(value) || !std::isfinite(max) || !(max > 0.0f)) return empty;
  const float x = value / max * span + empty;
  // Two finite inputs can still overflow when max is tiny, hence a second check on the result.
  return std::isfinite(x) ? x : empty;
}

std::string RichWhole(float value) { return std::to_string(Utils::SaturatingInt(std::ceil(value))); }

// nearbyint rounds in the current mode, halves to even unless someone changed it; the game
// never does.
std::string PlainWhole(float value) { return std::to_string(Utils::SaturatingInt(std::nearbyint(value))); }

// Text that Parse rejects by throwing and a count that is not finite both end as no value.
std::optional<float> MaskCount(const std::optional<std::string>& count) {
  try {
    const float n = InventoryCount::Parse(count);
    if (std::isfinite(n)) return n;
  } catch (const std::invalid_argument&) {
  }
  return std::nullopt;
}

int Oxygen(std::optional<float> maskCount) { return maskCount ? Utils::SaturatingInt(*maskCount * 100.0f) : 0; }

float AirLimit(std::optional<float> maskCount) {
  // A count of 1.5 gives 2 × 100 = 200, against an Oxygen of 150.
  return maskCount ? static_cast<float>(Utils::SaturatingInt(std::ceil(*maskCount))) * 100.0f : 100.0f;
}

}  // namespace VitalBars
