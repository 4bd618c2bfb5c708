/*
 * Checks the conversion of a double to int for values in and beyond the int range, infinities and
 * NaN.
 */
#include "foundation/utils/SaturatingInt.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <vector>

namespace {

TEST(SaturatingInt, Table) {
  struct Case {
    double value;
    int want;
  };
  const double inf = std::numeric_limits<double>::infinity();
  // A plain cast of a value outside the int range is undefined in C++, so such values must stop at
  // INT_MAX or INT_MIN, and NaN must give 0.
  const std::vector<Case> cases{
      {0, 0},
      {3.9, 3},
      {-3.9, -3},  // cut towards zero, as a cast
      {2147483646.9, 2147483646},
      {2147483647.0, INT_MAX},
      {2147483647.5, INT_MAX},
      {1e12, INT_MAX},
      {1e308, INT_MAX},
      {inf, INT_MAX},
      {-2147483648.0, INT_MIN},
      {-2147483648.9, INT_MIN},
      {-1e308, INT_MIN},
      {-inf, INT_MIN},
      {std::numeric_limits<double>::quiet_NaN(), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Utils::SaturatingInt(c.value), c.want) << c.value;
}

}  // namespace
