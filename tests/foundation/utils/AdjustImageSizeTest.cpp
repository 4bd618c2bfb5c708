/*
 * Checks how an image's local scale is set from its own size and the canvas's. Each table row
 * builds a fresh pair of objects, runs the adjustment and compares the scale exactly. A second
 * test passes null objects and one without a rectangle.
 */
#include <gtest/gtest.h>

#include "engine/canvas/RectTransform.hpp"
#include "engine/core/Engine.hpp"
#include "foundation/utils/AdjustImageSize.hpp"

namespace {

struct Case {
  glm::vec2 image, canvas;
  glm::vec3 scale;
};

TEST(adjustImageSize, HeightFitsAndWidthCoversTheCanvas) {
  // The vertical factor is canvas height over image height; the horizontal one is the larger of
  // that and the width ratio. For 1000x500 on 1000x1000 the ratios are 1 and 2, so both factors
  // become 2.
  const Case cases[] = {
      {{1000, 500}, {2000, 800}, {2.0f, 1.6f, 7.0f}},  // horizontal stretch
      {{1000, 500}, {1000, 1000}, {2.0f, 2.0f, 7.0f}},  // uniform
      {{0, 500}, {2000, 800}, {1.0f, 1.0f, 7.0f}},      // zero-sized image: unchanged
      {{1000, 0}, {2000, 800}, {1.0f, 1.0f, 7.0f}},
  };
  engine::Engine e;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.image.x << "x" << c.image.y);
    auto* image = e.CreateObject("Image");
    auto* canvas = e.CreateObject("Canvas");
    image->AddComponent<engine::RectTransform>()->sizeDelta = c.image;
    canvas->AddComponent<engine::RectTransform>()->sizeDelta = c.canvas;
    // A depth of 7 shows that z is left as it was.
    image->transform().SetLocalScale(glm::vec3(1.0f, 1.0f, 7.0f));
    Utils::adjustImageSize(image, canvas);
    EXPECT_EQ(image->transform().localScale(), c.scale);
  }
}

TEST(adjustImageSize, MissingObjectOrRectChangesNothing) {
  engine::Engine e;
  auto* image = e.CreateObject("Image");
  auto* bare = e.CreateObject("Canvas");
  image->AddComponent<engine::RectTransform>()->sizeDelta = {1000, 500};
  Utils::adjustImageSize(image, nullptr);
  Utils::adjustImageSize(nullptr, bare);
  Utils::adjustImageSize(image, bare);
  EXPECT_EQ(image->transform().localScale(), glm::vec3(1.0f));
}

}  // namespace
