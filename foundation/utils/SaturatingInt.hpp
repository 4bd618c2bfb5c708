#pragma once
// A stored or content number as an int, never overflowing: a value beyond the int range gives
// the nearest end of it, NaN gives 0, anything else is cut towards zero as a plain cast would.
// Use it wherever a float from a file, a variable or a product of two ints becomes an int.
#include <climits>
#include <cmath>

namespace Utils {

inline int SaturatingInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(value);
}

}  // namespace Utils
