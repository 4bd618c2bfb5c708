#include "engine/canvas/RectTransform.hpp"

#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"

namespace engine {

TEST(RectTransform, RectIsSizeAroundThePivotAndStretchesWithSpreadAnchors) {
  Engine e;
  auto* parent = e.CreateObject("Canvas");
  auto* parentRect = parent->AddComponent<RectTransform>();
  parentRect->sizeDelta = {800, 600};

  auto* fixed = e.CreateObject("Fixed", parent)->AddComponent<RectTransform>();
  fixed->sizeDelta = {100, 50};
  fixed->pivot = {0.0f, 1.0f};
  EXPECT_EQ(fixed->rect(), (Rect{0, -50, 100, 50}));

  auto* stretched = e.CreateObject("Stretched", parent)->AddComponent<RectTransform>();
  stretched->anchorMin = {0, 0};
  stretched->anchorMax = {1, 0.5f};
  stretched->sizeDelta = {-20, 10};
  EXPECT_EQ(stretched->rect(), (Rect{-390, -155, 780, 310}));

  auto* orphan = e.CreateObject("Orphan")->AddComponent<RectTransform>();
  orphan->anchorMin = {0, 0};
  orphan->anchorMax = {1, 1};
  orphan->sizeDelta = {30, 40};
  EXPECT_EQ(orphan->rect(), (Rect{-15, -20, 30, 40}));
}

}  // namespace engine
