/*
 * Checks the engine's float comparison, rotation and smoothing helpers, largely through tables of
 * cases. Besides ordinary values, the tables hold input that tends to break such code: zero
 * length, NaN, infinity, and zero or negative time steps. For these the helpers are expected to
 * hold the current value or facing rather than throw or return NaN.
 */
#include "engine/core/Math.hpp"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>
#include "tests/support/engine/ExpectNear.hpp"

namespace engine {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Turns a rotation into the direction it faces. Comparing directions avoids a trap: q and -q are
// the same rotation with different components.
glm::vec3 ForwardOf(const glm::quat& q) { return q * kForward; }

using test::ExpectNear;

struct ApproxCase {
  float a, b;
  bool equal;
};

TEST(MathTest, ApproximatelyTable) {
  // The tolerance grows with the operands. At 1000000 a gap of 0.5 is 0.0000005 of the value and
  // passes; at 1 a gap of 0.00001 is ten times too wide.
  const ApproxCase cases[] = {
      {1.0f, 1.0f, true},
      {1.0f, 1.0000005f, true},    // within a millionth
      {1.0f, 1.00001f, false},
      {1000000.0f, 1000000.5f, true},  // relative, not absolute
      {0.0f, 0.0f, true},
      {0.0f, 1e-7f, false},        // near zero only denormals count
      {0.0f, -0.0f, true},
      {kNaN, kNaN, false},
      {kNaN, 1.0f, false},
      {0.1f, 0.1000001f, true},
  };
  for (const auto& c : cases) EXPECT_EQ(Approximately(c.a, c.b), c.equal) << c.a << " vs " << c.b;
}

struct LookCase {
  const char* what;
  glm::vec3 forward;
  glm::vec3 expectedForward;
};

TEST(MathTest, LookRotationPointsForwardAlongTheDirection) {
  // Straight up and straight down run parallel to the up axis, which then can't fix the roll, yet
  // a unit rotation must still come out.
  const LookCase cases[] = {
      {"ahead", {0, 0, 1}, {0, 0, 1}},
      {"right", {5, 0, 0}, {1, 0, 0}},  // not unit length
      {"behind", {0, 0, -2}, {0, 0, -1}},
      {"tilted", {1, 1, 0}, glm::normalize(glm::vec3(1, 1, 0))},
      {"straight up", {0, 3, 0}, {0, 1, 0}},
      {"straight down", {0, -1, 0}, {0, -1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    glm::quat q = LookRotation(c.forward);
    ExpectNear(ForwardOf(q), c.expectedForward);
    EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
  }
  // Level directions keep the world's up.
  ExpectNear(LookRotation({1, 0, 0}) * kUp, kUp);
}

TEST(MathTest, LookingOrTurningTowardsNothingKeepsTheFacing) {
  const glm::quat facing = LookRotation({1, 0, 1});
  // Zero, too short, NaN and infinite. The third argument of LookRotation is what comes back
  // unchanged, hence the exact comparison.
  const glm::vec3 nothing[] = {{0, 0, 0}, {1e-9f, 0, 0}, {kNaN, 0, 1}, {kInf, 0, 0}};
  for (const glm::vec3& d : nothing) {
    EXPECT_EQ(LookRotation(d, kUp, facing), facing);
    EXPECT_EQ(TurnTowards(facing, d, 90.0f), facing);
  }
}

TEST(MathTest, RotateTowardsStepsByAtMostTheGivenAngle) {
  const glm::quat from(1, 0, 0, 0);
  const glm::quat to = glm::angleAxis(glm::radians(90.0f), kUp);
  struct Case {
    // The target is 90 degrees away, so 200 stops at 90. Negative and NaN steps count as no step,
    // rather than turning away from the target.
    float maxDegrees, expectedAngleFromStart;
  } cases[] = {{30, 30}, {90, 90}, {200, 90}, {0, 0}, {-10, 0}, {kNaN, 0}};
  for (const auto& c : cases) {
    glm::quat q = RotateTowards(from, to, c.maxDegrees);
    EXPECT_NEAR(Angle(from, q), c.expectedAngleFromStart, 1e-3f) << c.maxDegrees;
  }
  EXPECT_EQ(RotateTowards(from, to, 90.0f), to);  // reached exactly, no drift
}

TEST(MathTest, TurnTowardsTurnsAboutUpAndArrives) {
  glm::quat q(1, 0, 0, 0);
  // Two steps of 45 cover the 90 degrees; the third has nothing left to turn and must not go past.
  for (int i = 0; i < 3; ++i) q = TurnTowards(q, {1, 0, 0}, 45.0f);
  ExpectNear(ForwardOf(q), {1, 0, 0});
  ExpectNear(q * kUp, kUp);
}

TEST(MathTest, SmoothDampApproachesWithoutOvershoot) {
  // The velocity is passed by reference and carried from call to call. The 200 frames of 1/60 s
  // make about 3.3 s, eleven times the smooth time.
  float v = 0.0f, x = 0.0f;
  float last = x;
  for (int i = 0; i < 200; ++i) {
    x = SmoothDamp(x, 10.0f, v, 0.3f, 1.0f / 60.0f);
    EXPECT_GE(x, last);
    EXPECT_LE(x, 10.0f);
    last = x;
  }
  EXPECT_NEAR(x, 10.0f, 1e-3f);
  // A huge frame lands on the target instead of passing it.
  float v2 = 50.0f;
  EXPECT_FLOAT_EQ(SmoothDamp(9.9f, 10.0f, v2, 0.1f, 5.0f), 10.0f);
  EXPECT_FLOAT_EQ(v2, 0.0f);
}

TEST(MathTest, SmoothDampEdgeCases) {
  struct Case {
    const char* what;
    float current, target, velocity, smoothTime, dt, maxSpeed;
    float expected;  // NaN: only checks finiteness and bounds
  } cases[] = {
      {"dt 0 stays", 3.0f, 10.0f, 4.0f, 0.3f, 0.0f, kInf, 3.0f},
      {"dt 0 at the target stays (no 0/0)", 10.0f, 10.0f, 0.0f, 0.3f, 0.0f, kInf, 10.0f},
      {"negative dt stays", 3.0f, 10.0f, 0.0f, 0.3f, -1.0f, kInf, 3.0f},
      {"at the target stays", 10.0f, 10.0f, 0.0f, 0.3f, 0.1f, kInf, 10.0f},
      {"smooth time 0 is near instant", 0.0f, 10.0f, 0.0f, 0.0f, 0.1f, kInf, 10.0f},
      {"max speed 0 holds", 0.0f, 10.0f, 0.0f, 0.3f, 0.1f, 0.0f, 0.0f},
  };
  for (const auto& c : cases) {
    float v = c.velocity;
    float out = SmoothDamp(c.current, c.target, v, c.smoothTime, c.dt, c.maxSpeed);
    EXPECT_NEAR(out, c.expected, 1e-4f) << c.what;
    EXPECT_TRUE(std::isfinite(v)) << c.what;
    // Without time passing the velocity must come back untouched, such as the 4 in the first case,
    // so a paused frame doesn't lose the motion.
    if (c.dt <= 0.0f) {
      EXPECT_EQ(v, c.velocity) << c.what;
    }
  }
}

TEST(MathTest, SmoothDampVectorCapsSpeedByLength) {
  glm::vec3 v(0.0f);
  glm::vec3 p = SmoothDamp(glm::vec3(0), glm::vec3(100, 0, 100), v, 0.5f, 0.1f, 2.0f);
  // At most 2 units per second for 0.1 s gives 0.2. Capping each axis alone would allow 0.2 on
  // both x and z, a length of about 0.28.
  EXPECT_LE(glm::length(p), 2.0f * 0.1f + 1e-4f);
  EXPECT_NEAR(p.x, p.z, 1e-5f);  // straight at it
  glm::vec2 v2(0.0f);
  glm::vec2 q = SmoothDamp(glm::vec2(0), glm::vec2(850, -70), v2, 0.2f, 0.0f);
  EXPECT_EQ(q, glm::vec2(0));
}

}  // namespace
}  // namespace engine
