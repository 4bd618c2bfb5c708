#include <gtest/gtest.h>

#include "engine/canvas/EventSystem.hpp"
#include "engine/canvas/GridLayoutGroup.hpp"
#include "tests/support/engine/UiBuilder.hpp"

namespace engine {

// A 400 x 300 content at the screen's lower-left corner, three cells of 100 a row with 10 apart,
// a 5 pixel margin: the n-th active child is hit at its cell's centre.
TEST(GridLayoutGroup, ActiveChildrenFillRowsFromTheTopLeft) {
  test::ScopedScreen screen{800, 600};
  Engine e;
  GameObject* canvas = test::MakeCanvas(e);
  GameObject* content = test::MakeBox(e, canvas, "Content", {0, 0}, {400, 300}, false);
  auto* grid = content->AddComponent<GridLayoutGroup>();
  grid->cellSize = {100, 100};
  grid->spacing = {10, 10};
  grid->padding = {5, 5};
  grid->constraintCount = 3;
  for (const char* name : {"A", "Hidden", "B", "C", "D"}) test::MakeBox(e, content, name, {700, 500}, {20, 20});
  e.Find("Canvas/Content/Hidden")->SetActive(false);
  e.Tick(0.1f);
  auto& events = EventSystem::Of(e);
  auto at = [&](glm::vec2 p) {
    GameObject* hit = events.Raycast(p);
    return hit ? hit->name() : std::string("none");
  };
  EXPECT_EQ(at({55, 245}), "A");   // top row: y from 300 - 5 down
  EXPECT_EQ(at({165, 245}), "B");
  EXPECT_EQ(at({275, 245}), "C");
  EXPECT_EQ(at({55, 135}), "D");   // second row
  EXPECT_EQ(at({700, 500}), "none");
  EXPECT_EQ(e.Find("Canvas/Content/A")->GetComponent<RectTransform>()->sizeDelta, glm::vec2(100, 100));
}

TEST(GridLayoutGroup, AConstraintBelowOneCountsAsOneColumn) {
  test::ScopedScreen screen{800, 600};
  Engine e;
  GameObject* canvas = test::MakeCanvas(e);
  GameObject* content = test::MakeBox(e, canvas, "Content", {0, 0}, {100, 300}, false);
  auto* grid = content->AddComponent<GridLayoutGroup>();
  grid->constraintCount = 0;
  test::MakeBox(e, content, "A", {0, 0}, {1, 1});
  test::MakeBox(e, content, "B", {0, 0}, {1, 1});
  grid->Arrange();
  EXPECT_EQ(EventSystem::Of(e).Raycast({50, 150})->name(), "B");
}

}  // namespace engine
