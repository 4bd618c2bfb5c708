// The ammunition bar's counters, share and colour band from the active slot's figures.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <ostream>

#include "ui/hud/AmmoBar.hpp"

namespace {

// Checks the arithmetic behind the ammunition bar by calling AmmoBar directly, with no scene or
// player. Each table row passes a maximum, a total and a clip count to Read, then compares both
// counters, the percentage, the fill and the colour. Two further tests pin down the colour
// thresholds and the clip value after a reload. The colours repeat the division by 255 because
// they are compared for equality, not within a tolerance.
const engine::Color kRed{224 / 255.0f, 35 / 255.0f, 7 / 255.0f, 1.0f};
const engine::Color kOrange{249 / 255.0f, 154 / 255.0f, 3 / 255.0f, 1.0f};
const engine::Color kGreen{108 / 255.0f, 204 / 255.0f, 90 / 255.0f, 1.0f};

struct BarCase {
  const char* what;
  int maxAmmo, totalAmmo, clipAmmo;
  int total, clip;
  float percent;
  engine::Color colour;
  friend void PrintTo(const BarCase& c, std::ostream* os) { *os << c.what; }
};

class AmmoBarCases : public testing::TestWithParam<BarCase> {};

TEST_P(AmmoBarCases, CountersShareAndBand) {
  const BarCase& c = GetParam();
  const AmmoBar::Reading r = AmmoBar::Read(c.maxAmmo, c.totalAmmo, c.clipAmmo);
  EXPECT_EQ(r.total, c.total);
  EXPECT_EQ(r.clip, c.clip);
  // The table rounds its shares, so 8 / 30 is written as 26.667 and needs this tolerance.
  EXPECT_NEAR(r.percent, c.percent, 0.01f);
  EXPECT_NEAR(r.fill, c.percent / 100.0f, 1e-4f);
  EXPECT_FALSE(std::isnan(r.fill));
  EXPECT_EQ(r.colour, c.colour);
}

// The share is taken from the shown counter, which is one below the count passed in: 10 of 30
// shows 9, and 9 / 30 is exactly 30 %. At INT_MIN the result must be 0, although subtracting one
// first would overflow.
INSTANTIATE_TEST_SUITE_P(
    AmmoBar, AmmoBarCases,
    testing::Values(
        BarCase{"melee slot reads 100", 100, 100, 100, 99, 99, 99.0f, kGreen},
        BarCase{"rifle 10 of 30: exactly 30 %", 30, 10, 10, 9, 9, 30.0f, kOrange},
        BarCase{"rifle 9 of 30", 30, 9, 9, 8, 8, 26.667f, kRed},
        BarCase{"70 % is green", 30, 22, 1, 21, 0, 70.0f, kGreen},
        BarCase{"just under 70 %", 100, 70, 5, 69, 4, 69.0f, kOrange},
        BarCase{"empty slot: counters not below 0", 30, 0, 0, 0, 0, 0.0f, kRed},
        BarCase{"maximum 0: an empty bar, no division", 0, 0, 0, 0, 0, 0.0f, kRed},
        BarCase{"maximum 0 with cartridges left", 0, 12, 3, 11, 2, 0.0f, kRed},
        BarCase{"negative maximum", -5, 12, 3, 11, 2, 0.0f, kRed},
        BarCase{"counters at the int floor", 30, INT_MIN, INT_MIN, 0, 0, 0.0f, kRed}),
    [](const testing::TestParamInfo<BarCase>& info) { return "Case" + std::to_string(info.index); });

TEST(AmmoBar, BandEdges) {
  // A threshold belongs to the band above it: 30 is already orange and 70 already green.
  EXPECT_EQ(AmmoBar::Band(29.99f), kRed);
  EXPECT_EQ(AmmoBar::Band(30.0f), kOrange);
  EXPECT_EQ(AmmoBar::Band(69.99f), kOrange);
  EXPECT_EQ(AmmoBar::Band(70.0f), kGreen);
  EXPECT_EQ(AmmoBar::Band(100.0f), kGreen);
}

// After a reload: the clip size less one, or 0 when nothing is left beyond the shown cartridge.
TEST(AmmoBar, ClipAfterReload) {
  EXPECT_EQ(AmmoBar::ClipAfterReload(11, 30), 10);
  // One cartridge beyond the shown one is enough for the full 10; the result is not capped by what
  // is left.
  EXPECT_EQ(AmmoBar::ClipAfterReload(11, 2), 10);
  EXPECT_EQ(AmmoBar::ClipAfterReload(11, 1), 0);
  EXPECT_EQ(AmmoBar::ClipAfterReload(11, 0), 0);
  EXPECT_EQ(AmmoBar::ClipAfterReload(0, 30), 0);  // the melee slot has no clip
}

}  // namespace
