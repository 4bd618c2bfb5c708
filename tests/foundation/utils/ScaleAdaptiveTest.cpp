/*
 * Checks the content scale chosen from the ratio of screen height to width, first with sizes
 * passed in, then with the size read from the screen.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Screen.hpp"
#include "foundation/utils/ScaleAdaptive.hpp"

namespace {

struct Case {
  int width, height;
  float scale;  // 0: left unchanged
};

TEST(ScaleAdaptive, ClosedBandsWithTheLaterWinningAtABound) {
  // The bands run up to 0.65 for scale 0.9, to 0.73 for 0.8, to 0.8 for 0.75 and to 0.9 for 0.7. A
  // ratio on a shared bound takes the later band: 1300 / 2000 = 0.65 gives 0.8.
  const Case cases[] = {
      {1920, 1080, 0},     // 0.5625, below every band
      {2000, 1140, 0.9f},  // 0.57
      {2000, 1300, 0.8f},  // 0.65, shared bound
      {1000, 700, 0.8f},
      {2000, 1460, 0.75f},  // 0.73, shared bound
      {1440, 1080, 0.75f},  // 0.75
      {1280, 1024, 0.7f},   // 0.8, shared bound
      {1000, 900, 0.7f},    // 0.9
      {1000, 950, 0},
      {1080, 1920, 0},  // portrait
      {0, 1080, 0},
  };
  engine::Engine e;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    auto& t = e.CreateObject("Content")->transform();
    // Uneven start values show whether the scale was touched; a change also sets z to 0.
    t.SetLocalScale(glm::vec3(2.0f, 3.0f, 4.0f));
    Utils::ScaleAdaptive(t, c.width, c.height);
    EXPECT_EQ(t.localScale(), c.scale == 0 ? glm::vec3(2.0f, 3.0f, 4.0f) : glm::vec3(c.scale, c.scale, 0.0f));
  }
}

TEST(ScaleAdaptive, ReadsTheScreenAndLogsHeightByWidth) {
  engine::Engine e;
  auto& t = e.CreateObject("Content")->transform();
  engine::LogCapture log;
  engine::Screen::SetSize(1440, 1080);
  Utils::ScaleAdaptive(t);
  engine::Screen::SetSize(1920, 1080);
  EXPECT_EQ(t.localScale(), glm::vec3(0.75f, 0.75f, 0.0f));
  EXPECT_TRUE(log.Contains("1080 x 1440"));
}

}  // namespace
