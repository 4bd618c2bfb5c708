// The loot routing's room: free cells plus one per money row and per row of an item already held.
#include <gtest/gtest.h>

#include <set>

#include "tests/support/ui/RouterWorld.hpp"
#include "ui/windows/LootRoom.hpp"

namespace {

using ui_test::Loot;
using ui_test::Money;

// Runs a table of loot lists through Count and hands the resulting room straight to
// NeedsFullWindow, so each case checks both the number and the choice made from it. A room equal
// to the number of loot rows still fits.
TEST(LootRoom, CountTable) {
  const std::set<int> held{21, 16};
  auto heldAmount = [&](int id) { return held.count(id) ? 1.0f : 0.0f; };
  struct Case {
    const char* name;
    int free;
    ui_test::Rows loot;
    int room;
    bool full;
  };
  // The deficit case adds up as -1 + 1 (money) + 1 (item 21 is held) = 1, short of its two rows.
  const std::vector<Case> cases{
      {"money and a held item fit in a full backpack", 0, {Money(250), Loot(21, "1")}, 2, false},
      {"three new items, two cells", 2, {Loot(2, "1"), Loot(3, "1"), Loot(4, "1")}, 2, true},
      {"money and two held items, no cell", 0, {Money(5), Loot(21, "2"), Loot(16, "1")}, 3, false},
      {"a negative id counts for nothing", 0, {Loot(-4, "1")}, 0, true},
      {"an over-filled backpack counts its deficit", -1, {Money(1), Loot(21, "1")}, 1, true},
      {"no loot", 0, {}, 0, false},
  };
  for (const Case& c : cases) {
    const int room = LootRoom::Count(c.free, c.loot, heldAmount);
    EXPECT_EQ(room, c.room) << c.name;
    EXPECT_EQ(LootRoom::NeedsFullWindow(room, c.loot), c.full) << c.name;
  }
}

}  // namespace
