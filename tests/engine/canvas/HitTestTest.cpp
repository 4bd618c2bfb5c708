/*
 * Checks which object a screen point hits when UI rectangles overlap. The fixture builds three
 * overlapping image boxes on an 800 x 600 canvas, and At() turns a raycast into the hit object's
 * name, or "none". The tests then change one condition at a time on that layout and probe the same
 * few points again, so a changed answer comes from that change alone.
 */
#include <gtest/gtest.h>

#include "engine/canvas/CanvasGroup.hpp"
#include "engine/canvas/EventSystem.hpp"
#include "engine/canvas/TextMesh.hpp"
#include "tests/support/engine/UiBuilder.hpp"

namespace engine {

class HitTest : public ::testing::Test {
 protected:
  // Members are built in this order: the canvas needs the engine, and the boxes need the canvas.
  test::ScopedScreen screen{800, 600};
  Engine e;
  GameObject* canvas = test::MakeCanvas(e);
  // Back (0..200) under Front (100..300), both 100 high; Front has a child Badge at its right end.
  GameObject* back = test::MakeBox(e, canvas, "Back", {0, 0}, {200, 100});
  GameObject* front = test::MakeBox(e, canvas, "Front", {100, 0}, {200, 100});
  GameObject* badge = test::MakeBox(e, front, "Badge", {150, 0}, {50, 50});
  EventSystem& events = EventSystem::Of(e);

  std::string At(glm::vec2 p) {
    GameObject* hit = events.Raycast(p);
    return hit ? hit->name() : "none";
  }
};

TEST_F(HitTest, LaterSiblingsAndChildrenAreOnTop) {
  EXPECT_EQ(At({50, 50}), "Back");
  EXPECT_EQ(At({150, 50}), "Front");
  // Badge covers 250..300 x 0..50 on the screen (100 + 150 from the left), so y = 25 hits it while
  // y = 75 passes above it to Front.
  EXPECT_EQ(At({275, 25}), "Badge");
  EXPECT_EQ(At({275, 75}), "Front");
  EXPECT_EQ(At({350, 50}), "none");

  front->SetSiblingIndex(0);  // now drawn first
  EXPECT_EQ(At({150, 50}), "Back");
}

TEST_F(HitTest, OnlyEnabledRaycastTargetsOfActiveObjectsAreHit) {
  front->GetComponent<Image>()->raycastTarget = false;
  EXPECT_EQ(At({150, 50}), "Back");
  front->GetComponent<Image>()->raycastTarget = true;
  front->GetComponent<Image>()->SetEnabled(false);
  EXPECT_EQ(At({150, 50}), "Back");
  EXPECT_EQ(At({275, 25}), "Badge");  // its own image still counts

  front->SetActive(false);
  EXPECT_EQ(At({275, 25}), "none");
  front->SetActive(true);

  GameObject* label = test::MakeBox(e, canvas, "Label", {0, 0}, {50, 50}, false);
  EXPECT_EQ(At({25, 25}), "Back");  // a bare RectTransform is not a target
  label->AddComponent<TextMesh>();
  EXPECT_EQ(At({25, 25}), "Label");

  e.Destroy(label);  // gone from hits at once, before the end of the frame
  EXPECT_EQ(At({25, 25}), "Back");
}

TEST_F(HitTest, AGroupThatDoesNotBlockRaycastsHidesItsWholeSubtree) {
  auto* group = front->AddComponent<CanvasGroup>();
  group->blocksRaycasts = false;
  EXPECT_EQ(At({150, 50}), "Back");
  EXPECT_EQ(At({275, 25}), "none");  // the badge goes with it
  group->SetEnabled(false);
  EXPECT_EQ(At({275, 25}), "Badge");
}

TEST_F(HitTest, HigherSortingOrderCanvasIsOnTopWhateverTheOrderEnabled) {
  // Created after the fixture's canvas and covering the whole screen, yet at order -1 it stays
  // underneath.
  GameObject* overlay = test::MakeCanvas(e, "Overlay", -1);
  test::MakeBox(e, overlay, "Cover", {0, 0}, {800, 600});
  EXPECT_EQ(At({50, 50}), "Back");
  overlay->GetComponent<Canvas>()->sortingOrder = 1;
  EXPECT_EQ(At({50, 50}), "Cover");
  overlay->SetActive(false);
  EXPECT_EQ(At({50, 50}), "Back");
}

}  // namespace engine
