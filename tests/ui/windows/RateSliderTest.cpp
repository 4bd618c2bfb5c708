// The rating slider's rule on its own: when a drag switches the rating, when the handle only
// follows the pointer, and where a release snaps; arrays too short to drive it.
#include "ui/windows/RateSlider.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Move = RateSlider::Move;
using Step = RateSlider::Step;

// Positions 215 apart around 0, angles 72 degrees apart; index 0 unused.
const std::vector<float> kPoses{0.0f, -430.0f, -215.0f, 0.0f, 215.0f, 430.0f};
// Rating r stands at (r - 1) * 72 degrees, so a handle part-way between two ratings has a wheel
// angle part-way between their entries.
const std::vector<float> kAngles{0.0f, 0.0f, 72.0f, 144.0f, 216.0f, 288.0f};

// `from` and `to` are the handle's x before and after the drag, and `rate` is the rating before
// it.
struct DragCase {
  const char* what;
  int rate;
  float from, to;
  Step expected;
};

// The percentages are measured from the lower of the two positions, whichever way the drag goes:
// -86 is (-86 + 215) / 215 = 0.6 between 2 and 3, and -141.9 is 0.34. Going right the switch lies
// between 64 and 66 %, going left between 36 and 34 %, so both directions need about 65 % of the
// way.
TEST(RateSlider, DragSwitchesPastTheThresholdsAndFollowsOtherwise) {
  const RateSlider slider(kPoses, kAngles);
  // A Stay step holds zeros for the position and the angle, so these must not be applied to the
  // handle. The ends differ: past the first position a drag from 2 snaps to 1, while past the last
  // one a drag from 4 keeps its rating and its angle, with the handle held at 430.
  const DragCase cases[] = {
      {"right from 2 at 60 %: follows", 2, -215.0f, -86.0f, {Move::Follow, 2, -86.0f, 72.0f + 0.6f * 72.0f}},
      {"right from 2 at 64 %: still follows", 2, -215.0f, -77.4f, {Move::Follow, 2, -77.4f, 72.0f + 0.64f * 72.0f}},
      {"right from 2 at 66 %: switches to 3", 2, -215.0f, -73.1f, {Move::Snap, 3, 0.0f, 144.0f}},
      {"left from 3 at 40 % of 2..3: follows", 3, 0.0f, -129.0f, {Move::Follow, 3, -129.0f, 72.0f + 0.4f * 72.0f}},
      {"left from 3 at 36 %: still follows", 3, 0.0f, -137.6f, {Move::Follow, 3, -137.6f, 72.0f + 0.36f * 72.0f}},
      {"left from 3 at 34 %: switches to 2", 3, 0.0f, -141.9f, {Move::Snap, 2, -215.0f, 72.0f}},
      {"left of the first at 1: nothing", 1, -430.0f, -600.0f, {Move::Stay, 1, 0.0f, 0.0f}},
      {"left of the first at 2: straight to 1", 2, -215.0f, -600.0f, {Move::Snap, 1, -430.0f, 0.0f}},
      {"right of the last at 5: nothing", 5, 430.0f, 600.0f, {Move::Stay, 5, 0.0f, 0.0f}},
      {"right of the last at 4: held at the last", 4, 215.0f, 600.0f, {Move::Follow, 4, 430.0f, 216.0f}},
      {"right at 5 within the track: nothing", 5, 400.0f, 420.0f, {Move::Stay, 5, 0.0f, 0.0f}},
      {"left at 1 within the track: nothing", 1, -400.0f, -410.0f, {Move::Stay, 1, 0.0f, 0.0f}},
      {"no horizontal move: nothing", 3, 0.0f, 0.0f, {Move::Stay, 3, 0.0f, 0.0f}},
  };
  for (const auto& c : cases) {
    // The slider is const and gets the rating and both positions with each call, so the cases
    // cannot influence one another.
    const Step got = slider.Drag(c.rate, c.from, c.to);
    EXPECT_EQ(got.move, c.expected.move) << c.what;
    EXPECT_EQ(got.rate, c.expected.rate) << c.what;
    // The expected angles come from float arithmetic such as 0.6f * 72.0f, so they are compared
    // with a tolerance.
    EXPECT_NEAR(got.handleX, c.expected.handleX, 1e-3) << c.what;
    EXPECT_NEAR(got.wheelAngle, c.expected.wheelAngle, 1e-3) << c.what;
  }
}

// `at` is the handle's x when it is let go.
struct EndCase {
  const char* what;
  int rate;
  float at;
  Step expected;
};

TEST(RateSlider, ReleaseSnapsToTheNearestPositionUnlessWithinATolerance) {
  std::vector<float> longer = kPoses;
  longer.push_back(1000.0f);  // a sixth entry is never a rating
  std::vector<float> longerAngles = kAngles;
  longerAngles.push_back(360.0f);
  const RateSlider slider(longer, longerAngles);
  // At 120 the handle is 95 from rating 4 and 120 from rating 3, so 4 wins. At 107.5 both are
  // equally far and the lower rating keeps it. 990 is only 10 from the extra entry, yet the search
  // ends at rating 5.
  const EndCase cases[] = {
      {"within 0.01 of its own position: kept", 3, 0.005f, {Move::Stay, 3, 0.0f, 0.0f}},
      {"0.02 off its own position: snaps back", 3, 0.02f, {Move::Snap, 3, 0.0f, 144.0f}},
      {"nearer the next one: takes it", 3, 120.0f, {Move::Snap, 4, 215.0f, 216.0f}},
      {"half-way: the first of the two", 3, 107.5f, {Move::Snap, 3, 0.0f, 144.0f}},
      {"far left: 1", 4, -2000.0f, {Move::Snap, 1, -430.0f, 0.0f}},
      {"near the unused sixth entry: 5", 2, 990.0f, {Move::Snap, 5, 430.0f, 288.0f}},
  };
  // Exact equality works here: a snap returns entries of the arrays unchanged, with nothing
  // computed.
  for (const auto& c : cases) EXPECT_EQ(slider.End(c.rate, c.at), c.expected) << c.what;
}

// Unusable returns a message when an array is too short and nothing when both will do. Five
// entries are not enough, because rating 5 reads index 5.
TEST(RateSlider, ArraysWithoutAllFiveRatingsAreUnusable) {
  const std::vector<float> five(5, 0.0f), six(6, 0.0f), none;
  EXPECT_FALSE(RateSlider::Unusable(six, six).has_value());
  // With value_or a missing message fails the comparison instead of throwing.
  EXPECT_EQ(RateSlider::Unusable(five, six).value_or(""),
            "handlePoses has 5 entries, 6 needed (index 0 unused, 1 to 5)");
  EXPECT_EQ(RateSlider::Unusable(six, none).value_or(""),
            "digitsRotation has 0 entries, 6 needed (index 0 unused, 1 to 5)");
  for (const auto& [in, out] : std::vector<std::pair<int, int>>{{0, 1}, {-7, 1}, {1, 1}, {5, 5}, {6, 5}, {3, 3}})
    EXPECT_EQ(RateSlider::Clamp(in), out) << in;
}

}  // namespace
