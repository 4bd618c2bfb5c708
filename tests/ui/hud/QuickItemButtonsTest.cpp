// The quick food and healing buttons: the piece a tap uses, what it restores and takes off the
// row, and the pictures the buttons show.
#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Log.hpp"
#include "tests/ui/hud/OdinEquipmentWorld.hpp"

namespace {

using hud_test::EquipmentHud;

class QuickItemButtonsTest : public testing::Test {
 protected:
  void SetUp() override { h.Boot(); }
  void Redraw() { h.odin->OnUpdateStatusEvent(h.Status("ConsumeItem")); }
  EquipmentHud h;
};

// Three food pieces restoring 10, 25 and 25: the first 25 is eaten, and the button shows the
// piece the next tap would use.
TEST_F(QuickItemButtonsTest, FoodTakesTheFirstOfTheLargest) {
  PlayerData& p = h.player();
  h.w.AddRow(901, "1");
  h.w.AddRow(902, "2");
  h.w.AddRow(903, "1");
  p.food = 40;
  h.odin->useInventoryItem(31);
  EXPECT_FLOAT_EQ(p.food, 65.0f);
  EXPECT_EQ(h.w.StoredRows(), (std::vector<std::tuple<int, std::string, int>>{{901, "1", 0}, {902, "1", 0}, {903, "1", 0}}));
  EXPECT_EQ(h.sent, (std::vector<std::string>{"status Profile", "status ConsumeItem"}));
  Redraw();
  EXPECT_EQ(h.foodButton->sprite, "Equipment/Stew");
  EXPECT_EQ(h.foodButton->gameObject().transform().localScale(), glm::vec3(1.3f));
}

// Healing takes the piece that restores least; it goes to health, not food.
TEST_F(QuickItemButtonsTest, HealingTakesTheSmallest) {
  PlayerData& p = h.player();
  h.w.AddRow(911, "1");
  h.w.AddRow(912, "1");
  h.w.AddRow(902, "1");
  p.health = 50;
  p.food = 40;
  h.odin->useInventoryItem(32);
  EXPECT_FLOAT_EQ(p.health, 55.0f);
  EXPECT_FLOAT_EQ(p.food, 40.0f);
  EXPECT_EQ(h.w.StoredRows(), (std::vector<std::tuple<int, std::string, int>>{{911, "1", 0}, {902, "1", 0}}));
  Redraw();
  EXPECT_EQ(h.healButton->sprite, "Equipment/Salve");
  EXPECT_EQ(h.foodButton->sprite, "Equipment/Stew");
}

// One whole piece off the count, as the inventory's eat takes it; the last piece deletes the row.
struct CountCase {
  std::string count;
  std::vector<std::tuple<int, std::string, int>> after;
  friend void PrintTo(const CountCase& c, std::ostream* os) { *os << "count " << c.count; }
};

class QuickButtonCounts : public QuickItemButtonsTest, public testing::WithParamInterface<CountCase> {};

TEST_P(QuickButtonCounts, OnePieceOff) {
  h.w.AddRow(911, GetParam().count);
  h.odin->useInventoryItem(32);
  EXPECT_EQ(h.w.StoredRows(), GetParam().after);
  EXPECT_EQ(h.w.Rows().size(), GetParam().after.size());  // the cache agrees
}

INSTANTIATE_TEST_SUITE_P(QuickItemButtons, QuickButtonCounts,
                         testing::Values(CountCase{"3", {{911, "2", 0}}},
                                         CountCase{"2.5", {{911, "1.5", 0}}},
                                         CountCase{"1", {}},
                                         CountCase{"0.4", {}}),
                         [](const testing::TestParamInfo<CountCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(QuickItemButtonsTest, Placement999CountsAsTheBackpackOtherPlacesDoNot) {
  PlayerData& p = h.player();
  h.w.AddRow(902, "1", 7);  // in an "other" slot: not for the quick button
  h.w.AddRow(901, "1", 999);
  p.food = 40;
  h.odin->useInventoryItem(31);
  EXPECT_FLOAT_EQ(p.food, 50.0f);
  EXPECT_EQ(h.w.StoredRows(), (std::vector<std::tuple<int, std::string, int>>{{902, "1", 7}}));
  Redraw();
  EXPECT_EQ(h.foodButton->sprite, "other/food-empty");
}

TEST_F(QuickItemButtonsTest, NothingSuitableDoesNothing) {
  PlayerData& p = h.player();
  h.w.AddRow(902, "1");
  p.health = 50;
  h.odin->useInventoryItem(32);
  EXPECT_FLOAT_EQ(p.health, 50.0f);
  EXPECT_EQ(h.w.StoredRows().size(), 1u);
  EXPECT_TRUE(h.sent.empty());
}

// A binding of another kind would eat a weapon as medicine: refused, logged.
TEST_F(QuickItemButtonsTest, OtherKindsAreRefused) {
  h.w.AddRow(1, "1");
  h.w.AddRow(911, "1");
  engine::LogCapture log;
  h.odin->useInventoryItem(1);
  h.odin->useInventoryItem(0);
  EXPECT_EQ(h.w.StoredRows().size(), 2u);
  EXPECT_EQ(log.Count("nothing used"), 2u);
  EXPECT_TRUE(h.sent.empty());
}

// A failed write takes nothing and gives nothing.
TEST_F(QuickItemButtonsTest, AFailedWriteGivesNothing) {
  PlayerData& p = h.player();
  h.w.AddRow(902, "2");
  h.w.AddRow(911, "1");
  {
    SQLite::Database db(h.w.world.ProgressFile(), SQLite::OPEN_READWRITE);
    db.exec("CREATE TRIGGER refuse_update BEFORE UPDATE ON Inventory BEGIN SELECT RAISE(ABORT, 'disk full'); END;"
            "CREATE TRIGGER refuse_delete BEFORE DELETE ON Inventory BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
  }
  p.food = 40;
  p.health = 50;
  const auto before = h.w.StoredRows();
  engine::LogCapture log;
  h.odin->useInventoryItem(31);
  h.odin->useInventoryItem(32);
  EXPECT_EQ(log.Count("Quick button: nothing used"), 2u);
  EXPECT_FLOAT_EQ(p.food, 40.0f);
  EXPECT_FLOAT_EQ(p.health, 50.0f);
  EXPECT_EQ(h.w.StoredRows(), before);
  EXPECT_EQ(player_test::Counts(h.w.Rows()), (std::vector<std::string>{"2", "1"}));
  EXPECT_TRUE(h.sent.empty());
}

// The empty pictures at scale 1 when nothing of a kind is held; stored rows without a static
// row and rows the player state refuses are passed by.
TEST_F(QuickItemButtonsTest, EmptyPicturesAndUnusableRows) {
  h.foodButton->gameObject().transform().SetLocalScale(glm::vec3(1.3f));
  h.healButton->gameObject().transform().SetLocalScale(glm::vec3(1.3f));
  h.w.AddRow(4040, "1");      // no such item
  h.w.AddRow(902, "lots");    // a count that is no number
  Redraw();
  EXPECT_EQ(h.foodButton->sprite, "other/food-empty");
  EXPECT_EQ(h.healButton->sprite, "other/heal-empty");
  EXPECT_EQ(h.foodButton->gameObject().transform().localScale(), glm::vec3(1.0f));
  EXPECT_EQ(h.healButton->gameObject().transform().localScale(), glm::vec3(1.0f));
}

TEST_F(QuickItemButtonsTest, TheRedrawLogsConsumeItem) {
  engine::LogCapture log;
  Redraw();
  EXPECT_EQ(log.Count("ConsumeItem"), 1u);
}

}  // namespace
