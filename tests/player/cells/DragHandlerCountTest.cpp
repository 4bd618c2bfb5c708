// An icon's count: label, badge, durability bar, and the row written or used up.
#include <gtest/gtest.h>

#include "engine/canvas/TextMesh.hpp"
#include "player/cells/DragHandler.hpp"
#include "tests/support/player/CellsWorld.hpp"

namespace player_test {
namespace {

struct CountCase {
  const char* name;
  float value;
  bool writeData, forceShow;
  const char* label;
  bool badgeShown;
  int durability;
  float barScale;
  std::vector<std::tuple<int, std::string, int>> stored;
  bool iconLives;
};

// A count of 2.5 shows the label "2" and a half-full bar: the label is the whole part, and the
// fraction 0.5 alone gives durability 50 and scale 0.5. A whole count such as 1 reads as 100. With
// writeData false the table keeps "3", yet the row in memory still takes the new count.
TEST(DragHandlerSetCount, ShowsTheCountAndWritesOrUsesUpTheRow) {
  const std::vector<CountCase> cases = {
      {"shown only", 2.5f, false, false, "2", true, 50, 0.5f, {{19, "3", 0}}, true},
      {"one worn item hides the badge", 0.25f, false, false, "0", false, 25, 0.25f, {{19, "3", 0}}, true},
      {"forced badge", 1.0f, false, true, "1", true, 100, 1.0f, {{19, "3", 0}}, true},
      {"written", 2.5f, true, false, "2", true, 50, 0.5f, {{19, "2.5", 0}}, true},
      {"used up", 0.0f, true, false, "0", false, 100, 1.0f, {}, false},
      // What float error leaves of a lowered count is nothing: the row goes.
      {"lowered to float error of zero", 1.5e-7f, true, false, "0", false, 100, 1.0f, {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CellsWorld w;
    w.BootFactory();
    auto row = w.AddRow(19, "3");
    engine::Handle<engine::GameObject> icon(w.factory->GenerateItemObject(row->id, nullptr, false, false));
    auto* h = icon->GetComponent<DragHandler>();

    h->setCount(c.value, c.writeData, c.forceShow);
    // A used-up icon may go only with the frame, so one runs before the handle is asked whether
    // the icon still lives.
    w.world.Frames(1);

    EXPECT_EQ(w.StoredRows(), c.stored);
    EXPECT_EQ(*row->count, InventoryCount::Format(c.iconLives ? c.value : 0.0f));  // a used-up row reads 0
    ASSERT_EQ(static_cast<bool>(icon), c.iconLives);
    // With the icon gone, `h` points at a destroyed component and must not be read.
    if (!c.iconLives) continue;
    EXPECT_EQ(h->countCurrent->GetComponent<engine::TextMesh>()->text, c.label);
    EXPECT_EQ(h->countBlock->activeSelf(), c.badgeShown);
    EXPECT_EQ(h->durabiltyValue, c.durability);
    EXPECT_FLOAT_EQ(h->durabiltyCurrent->transform().localScale().x, c.barScale);
    EXPECT_FLOAT_EQ(h->countValue, c.value);
  }
}

}  // namespace
}  // namespace player_test
