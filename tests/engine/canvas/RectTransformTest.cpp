/*
 * Checks how anchors, pivot, size and anchored position combine into a local rectangle, a world
 * rectangle and a point test. The expected values follow one calculation: the anchors pick a
 * region of the parent's rectangle, sizeDelta is added to that region's size, and the pivot says
 * which point of the result sits at the position. Later tests change the parent, the Transform or
 * the screen after the setup and read the results again, to show what is recomputed and what is
 * kept.
 */
#include "engine/canvas/RectTransform.hpp"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.hpp"
#include "tests/support/engine/UiBuilder.hpp"

namespace engine {

TEST(RectTransform, RectIsSizeAroundThePivotAndStretchesWithSpreadAnchors) {
  Engine e;
  auto* parent = e.CreateObject("Canvas");
  auto* parentRect = parent->AddComponent<RectTransform>();
  parentRect->sizeDelta = {800, 600};

  auto* fixed = e.CreateObject("Fixed", parent)->AddComponent<RectTransform>();
  fixed->sizeDelta = {100, 50};
  fixed->pivot = {0.0f, 1.0f};
  // The origin is the pivot: x = -0 * 100 = 0 and y = -1 * 50 = -50, so the rectangle hangs below
  // its top left corner.
  EXPECT_EQ(fixed->rect(), (Rect{0, -50, 100, 50}));

  auto* stretched = e.CreateObject("Stretched", parent)->AddComponent<RectTransform>();
  stretched->anchorMin = {0, 0};
  stretched->anchorMax = {1, 0.5f};
  stretched->sizeDelta = {-20, 10};
  // The anchors span 800 x 300 of the parent, so the size is 800 - 20 = 780 by 300 + 10 = 310,
  // centred on the default pivot.
  EXPECT_EQ(stretched->rect(), (Rect{-390, -155, 780, 310}));

  auto* orphan = e.CreateObject("Orphan")->AddComponent<RectTransform>();
  orphan->anchorMin = {0, 0};
  orphan->anchorMax = {1, 1};
  orphan->sizeDelta = {30, 40};
  // Without a parent rectangle the spread anchors have nothing to stretch over, and sizeDelta
  // alone is the size.
  EXPECT_EQ(orphan->rect(), (Rect{-15, -20, 30, 40}));
}

TEST(RectTransform, WorldRectThroughCanvasAndParents) {
  test::ScopedScreen screen(800, 600);
  Engine e;
  GameObject* canvas = test::MakeCanvas(e);
  EXPECT_EQ(canvas->GetComponent<RectTransform>()->GetWorldRect(), (Rect{0, 0, 800, 600}));
  GameObject* panel = test::MakeBox(e, canvas, "Panel", {100, 50}, {200, 100});  // 100..300 x 50..150

  // For "top right corner" the anchor is Panel's corner (300, 150). The offset puts the pivot at
  // (295, 145), and taking off the size of 20 x 10 gives the lower left corner (275, 135).
  struct Case {
    const char* what;
    glm::vec2 anchorMin, anchorMax, pivot, anchored, size;
    float scale;
    Rect world;
  } cases[] = {
      {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {20, 10}, 1, {190, 95, 20, 10}},
      {"top right corner", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {20, 10}, 1, {275, 135, 20, 10}},
      {"stretched with margins", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -10}, 1, {110, 55, 180, 90}},
      {"bottom strip", {0, 0}, {1, 0}, {.5f, 0}, {0, 10}, {0, 30}, 1, {100, 60, 200, 30}},
      {"scaled about its pivot", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {20, 10}, 2, {180, 90, 40, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* go = e.CreateObject(c.what, panel);
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->sizeDelta = c.size;
    go->transform().SetLocalScale(glm::vec3(c.scale));
    // Set last, so that the position is measured from the anchors and pivot this case has chosen.
    rt->SetAnchoredPosition(c.anchored);
    EXPECT_EQ(rt->GetWorldRect(), c.world);
    EXPECT_EQ(rt->anchoredPosition(), c.anchored);
    EXPECT_TRUE(rt->Contains(c.world.center()));
    EXPECT_FALSE(rt->Contains(c.world.max() + glm::vec2(0.5f)));
  }

  // Two levels of stretching: a corner of the stretched child.
  GameObject* inner = e.Find("stretched with margins");
  auto* corner = e.CreateObject("Corner", inner)->AddComponent<RectTransform>();
  corner->anchorMin = corner->anchorMax = corner->pivot = {1, 0};
  corner->sizeDelta = {10, 10};
  // The stretched parent covers 110..290 x 55..145, so its lower right corner is (290, 55) and the
  // 10 pixel box starts at x = 280.
  EXPECT_EQ(corner->GetWorldRect(), (Rect{280, 55, 10, 10}));
}

TEST(RectTransform, FollowsItsAnchorsWhileTheTransformStaysTheTruth) {
  test::ScopedScreen screen(800, 600);
  Engine e;
  GameObject* canvas = test::MakeCanvas(e);
  GameObject* panel = test::MakeBox(e, canvas, "Panel", {0, 0}, {200, 100}, false);
  auto* badge = e.CreateObject("Badge", panel)->AddComponent<RectTransform>();
  badge->anchorMin = badge->anchorMax = badge->pivot = {1, 1};
  badge->sizeDelta = {10, 10};
  badge->SetAnchoredPosition({-5, -5});
  // Panel's corner (200, 100) less 5 is (195, 95); less the size of 10 it is (185, 85).
  EXPECT_EQ(badge->GetWorldRect(), (Rect{185, 85, 10, 10}));

  // The parent grows: the badge keeps to the top right corner.
  panel->GetComponent<RectTransform>()->sizeDelta = {300, 200};
  EXPECT_EQ(badge->GetWorldRect(), (Rect{285, 185, 10, 10}));
  EXPECT_EQ(badge->anchoredPosition(), glm::vec2(-5, -5));

  // Moving the Transform (a tween, a drag) moves the rectangle and reads as an anchored position.
  badge->transform().SetPosition({100, 100, 0});
  EXPECT_EQ(badge->GetWorldRect(), (Rect{90, 90, 10, 10}));
  // The pivot is now at (100, 100) and the anchor at Panel's new corner (300, 200), hence the
  // offset of (-200, -100).
  EXPECT_EQ(badge->anchoredPosition(), glm::vec2(-200, -100));

  // Re-parenting keeps the place on the screen.
  badge->gameObject().SetParent(canvas);
  EXPECT_EQ(badge->GetWorldRect(), (Rect{90, 90, 10, 10}));

  // A new screen size: the canvas covers it and corner-anchored objects follow at the next frame.
  auto* corner = test::MakeBox(e, canvas, "Corner", {0, 0}, {10, 10}, false)->GetComponent<RectTransform>();
  corner->anchorMin = corner->anchorMax = corner->pivot = {1, 1};
  corner->SetAnchoredPosition({0, 0});
  Screen::SetSize(1000, 700);
  e.Tick(0.02f);
  // With the pivot in its own top right corner and no offset, the position is the screen's corner
  // itself.
  EXPECT_EQ(corner->transform().position(), glm::vec3(1000, 700, 0));
}

TEST(RectTransform, ContainsIsExactForARotatedRectangle) {
  test::ScopedScreen screen(800, 600);
  Engine e;
  GameObject* canvas = test::MakeCanvas(e);
  auto* diamond = e.CreateObject("Diamond", canvas)->AddComponent<RectTransform>();
  diamond->sizeDelta = {100, 100};
  diamond->transform().SetLocalEulerAngles({0, 0, 45});
  const Rect bounds = diamond->GetWorldRect();  // centred on the screen, about 141 wide
  EXPECT_NEAR(bounds.width, 141.42f, 0.01f);
  EXPECT_TRUE(diamond->Contains({400, 300}));
  // Half the diagonal is about 70.7, so 65 to the right is inside, though an unrotated square
  // would end at 50.
  EXPECT_TRUE(diamond->Contains({400 + 65, 300}));
  EXPECT_FALSE(diamond->Contains({bounds.x + 5, bounds.y + 5}));  // inside the bounds, off the diamond
}

}  // namespace engine
