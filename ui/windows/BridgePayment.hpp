#pragma once
// The bridge repair window's rules, free of the engine: how many of an item one tap gives, when
// an item's label is red and the restore-all button locked, and the progress label's text.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "foundation/utils/SaturatingInt.hpp"

class BridgePayment {
 public:
  // What one tap on an item gives: what is still missing, or all that is held when that is
  // less (rounded down). Never below 0. held: the backpack's count [Limit: any; NaN holds none].
  static int Instalment(int required, int invested, float held) {
    const std::int64_t missing = static_cast<std::int64_t>(required) - invested;
    const std::int64_t have = std::isnan(held) || held <= 0.0f ? 0 : Utils::SaturatingInt(std::floor(held));
    return static_cast<int>(std::clamp<std::int64_t>(std::min(missing, have), 0, INT32_MAX));
  }
  // invested + n without overflow.
  static int Add(int invested, int n) {
    return static_cast<int>(std::clamp<std::int64_t>(static_cast<std::int64_t>(invested) + n, INT32_MIN, INT32_MAX));
  }
  // The held amount is compared with the whole requirement, not with what is still missing.
  static bool Covers(float held, int required) { return !std::isnan(held) && held >= static_cast<float>(required); }
  static bool Complete(int invested, int required) { return invested >= required; }
  // "3 ИЗ 10": given so far, of the whole requirement.
  static std::string Label(int invested, int required) {
    return std::to_string(invested) + " ИЗ " + std::to_string(required);
  }
};
