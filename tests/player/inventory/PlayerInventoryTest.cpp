// The item operations of the player state over the inventory rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>

#include "engine/core/Log.hpp"
#include "foundation/data/DataManagerException.hpp"
#include "tests/support/player/PlayerWorld.hpp"

namespace {

using player_test::Counts;
using player_test::PlayerWorld;

constexpr int Bread = 81, Planks = 83, Rifle = 19, Pistol = 9, Knife = 1, Backpack = 76, Cap = 75;

class PlayerInventoryTest : public ::testing::Test {
 protected:
  PlayerWorld w;
  void SetUp() override { w.BootAndStart(); }
};

TEST_F(PlayerInventoryTest, RemovalTable) {
  struct Case {
    const char* what;
    std::vector<std::string> held;  // rows of the item, in table order
    int item;
    float amount;
    std::vector<std::string> left;
  };
  const std::vector<Case> cases{
      {"from the first row", {"5", "5"}, Planks, 3, {"2", "5"}},
      {"across rows", {"2", "5"}, Planks, 6, {"1"}},
      // The rule, walked in table order: 5 goes, 1 more from the second row.
      {"two full rows", {"5", "5"}, Planks, 6, {"4"}},
      {"more than held", {"4"}, Planks, 10, {}},
      {"a worn stack", {"2.5"}, Planks, 1, {"1.5"}},
      {"exactly a row", {"3", "2"}, Planks, 3, {"2"}},
      {"nothing asked", {"4"}, Planks, 0, {"4"}},
      {"no item", {"4"}, 0, 2, {"4"}},
      // What float error leaves of a removal is nothing: no row stays owned at 5.96e-08.
      {"float error: 0.33 and 0.67", {"0.33", "0.67"}, Planks, 1, {}},
      {"float error: 0.67 and 0.33", {"0.67", "0.33"}, Planks, 1, {}},
      {"float error spares the next row", {"0.33", "0.67", "5"}, Planks, 1, {"5"}},
      {"float error of tenths", {"0.1", "0.2"}, Planks, 0.3f, {}},
      {"a real remainder stays", {"0.5", "0.75"}, Planks, 1, {"0.25"}},
  };
  for (const Case& c : cases) {
    for (const auto& row : w.Rows()) w.Progress().DeleteRowData(row);
    w.AddRow(Bread, "1");
    for (const auto& count : c.held) w.AddRow(Planks, count);
    w.sent.Clear();

    w.player->removeInventoryItem(c.item, c.amount);

    std::vector<std::string> left = Counts(w.Rows());
    ASSERT_FALSE(left.empty()) << c.what;
    EXPECT_EQ(left.front(), "1") << c.what << ": another item's row is left alone";
    left.erase(left.begin());
    EXPECT_EQ(left, c.left) << c.what;
    EXPECT_EQ(w.StoredRows().size(), c.left.size() + 1) << c.what;
    EXPECT_EQ(w.sent.Count("ConsumeItem"), 1) << c.what;
  }
}

TEST_F(PlayerInventoryTest, OwnedAmountSumsEveryRowOfTheItemInAnyPlacement) {
  struct Case {
    std::vector<std::pair<std::string, int>> rows;  // count, placement
    float owned;
  };
  const std::vector<Case> cases{
      {{}, 0},
      {{{"0.99", 7}}, 0.99f},  // one worn item is still owned
      {{{"2.5", 0}, {"1", 0}}, 3.5f},
      {{{"3", 0}, {"1", 9}}, 4},
  };
  for (const Case& c : cases) {
    for (const auto& row : w.Rows()) w.Progress().DeleteRowData(row);
    w.AddRow(Bread, "7");
    for (const auto& [count, placement] : c.rows) w.AddRow(Rifle, count, placement);
    EXPECT_FLOAT_EQ(w.player->checkAvailableItems(Rifle), c.owned);
  }
}

TEST(PlayerInventory, BackpackCapacityTable) {
  struct Case {
    const char* backpackBonus;  // influence_common of the worn backpack; null: none worn
    int carried;
    int total;
    int free;
  };
  const std::vector<Case> cases{
      {nullptr, 3, 8, 5},
      {nullptr, 9, 8, -1},  // over-filling is not refused
      {"4.7", 3, 12, 9},
      {"0", 3, 8, 5},
  };
  for (const Case& c : cases) {
    PlayerWorld world;
    if (c.backpackBonus) world.world.EditDictionary(std::string("UPDATE Equipment SET influence_common = ") + c.backpackBonus + " WHERE id = 76");
    world.BootAndStart();
    if (c.backpackBonus) world.AddRow(Backpack, "1", 5);
    for (int i = 0; i < c.carried; ++i) world.AddRow(Bread, "1");
    world.AddRow(Cap, "1", 1);  // worn rows take no cell
    const gearData gear = world.player->getPlayerEquipment();
    EXPECT_EQ(gear.backpackSlotsTotal, c.total) << c.carried;
    EXPECT_EQ(gear.backpackSlotsUsed, c.carried);
    EXPECT_EQ(gear.backpackSlotsFree, c.free);
  }
}

TEST_F(PlayerInventoryTest, WeaponsLeaveTheBackpackForTheirSlots) {
  auto rifleWorn = w.AddRow(Rifle, "1", 9);
  auto rifleCarried = w.AddRow(Rifle, "0.5", 0);
  auto pistol = w.AddRow(Pistol, "1", 0);
  auto knife = w.AddRow(Knife, "1", 0);
  w.AddRow(Bread, "2", 0);
  w.AddRow(Cap, "0.75", 1);

  const gearData gear = w.player->getPlayerEquipment();

  // Stored at once, on the shared rows; the occupied rifle slot is not emptied.
  EXPECT_EQ((std::vector<int>{rifleWorn->placement, rifleCarried->placement, pistol->placement, knife->placement}),
            (std::vector<int>{9, 9, 10, 11}));
  EXPECT_EQ(std::get<2>(w.StoredRows()[1]), 9);
  ASSERT_TRUE(gear.slots[9]);
  EXPECT_EQ(gear.slots[9]->id, rifleCarried->id);  // the later row in table order
  EXPECT_EQ(gear.slots[9]->count, "0.5");
  EXPECT_EQ(gear.weapon, gear.slots[9]);
  EXPECT_EQ(gear.extra_weapon1->item_id, Pistol);
  EXPECT_EQ(gear.extra_weapon2->item_id, Knife);
  EXPECT_FALSE(gear.extra_weapon3);
  ASSERT_TRUE(gear.helmet);
  EXPECT_EQ(gear.helmet->dict->pic, "Cap");
  EXPECT_FALSE(gear.slots[0]);
  EXPECT_EQ(gear.backpackSlotsUsed, 1);

  // A snapshot: changing it changes nothing stored.
  gear.helmet->count = "9";
  EXPECT_EQ(Counts(w.Rows()).back(), "0.75");
}

TEST_F(PlayerInventoryTest, ActiveSlotEmptyMeansNoWeaponEvenWithOthersFilled) {
  w.player->currentWeaponSlot = 9;
  w.AddRow(Pistol, "1", 10);
  w.AddRow(Knife, "1", 11);
  const gearData gear = w.player->getPlayerEquipment();
  EXPECT_FALSE(gear.weapon);
  EXPECT_TRUE(gear.extra_weapon1);
}

// Rows of an item the static data lacks (an older factory wrote them) are skipped with one
// warning each by the equipment, ammunition, stats, wear and food operations, and never deleted.
TEST(PlayerInventory, RowsOfUnknownItemsAreSkippedAndKept) {
  PlayerWorld w;
  w.Boot();
  auto pistol = w.AddRow(Pistol, "1", 0);
  auto inBackpack = w.AddRow(999, "1", 0);
  auto asRifle = w.AddRow(998, "1", 9);
  auto asHelmet = w.AddRow(997, "1", 1);
  auto asMisc = w.AddRow(996, "0.01", 7);
  engine::LogCapture log;
  w.Start();  // the start's stats, equipment and refill all meet them

  const gearData gear = w.player->getPlayerEquipment();
  EXPECT_EQ(pistol->placement, 10);  // the known weapon still leaves the backpack
  EXPECT_EQ(inBackpack->placement, 0);
  EXPECT_EQ(gear.backpackSlotsUsed, 1);  // it still takes its cell
  EXPECT_FALSE(gear.slots[9]);
  EXPECT_FALSE(gear.helmet);
  EXPECT_FALSE(gear.misc1);
  EXPECT_EQ(w.player->clipSize1, 3000);  // no rifle figures from an unknown row
  EXPECT_EQ(w.player->clipSize2, 9);
  EXPECT_EQ(w.player->healthMax, 100);

  w.player->itemWear(7, 1);
  w.player->changeFood(-1000);
  ASSERT_EQ(w.sent.toasts.size(), 1u);
  EXPECT_EQ(w.sent.toasts[0]->image, "Equipment/fries");
  EXPECT_EQ(w.StoredRows().size(), 5u);
  EXPECT_EQ(asMisc->count, "0.01");
  for (const auto& row : {inBackpack, asRifle, asHelmet, asMisc})
    EXPECT_EQ(log.Count("Inventory row " + std::to_string(row->id) + " holds item"), 1u) << row->item_id;
}

// Stored rows the game cannot use as they are (a count that is no number, a placement outside
// 0..12, an id, item or placement beyond 32 bits, which the store skips as it reads them) are
// skipped with one warning each, like rows of unknown items, and left in the file.
TEST(PlayerInventory, RowsThatDoNotReadAreSkippedAndKept) {
  PlayerWorld w;
  {
    SQLite::Database db(w.world.ProgressFile(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec("CREATE TABLE Inventory (id integer primary key, item_id integer, count varchar(140), placement integer);"
            "INSERT INTO Inventory VALUES (1, 9, '1', 0), (2, 81, 'x', 0), (3, 75, '1', 99), (4, 75, '1', -1),"
            " (4294967301, 75, '1', 1), (7, 4294967371, '1', 1), (8, 75, '1', 4294967297);");
  }
  const auto before = w.StoredRows();
  engine::LogCapture log;
  w.Boot();
  w.Start();
  const gearData gear = w.player->getPlayerEquipment();
  EXPECT_TRUE(gear.extra_weapon1);  // the pistol still goes to its slot
  EXPECT_FALSE(gear.helmet);
  EXPECT_EQ(gear.backpackSlotsUsed, 1);  // the unreadable bread still takes its cell
  EXPECT_EQ(w.player->checkAvailableItems(81), 0.0f);
  EXPECT_EQ(w.player->checkAvailableItems(75), 0.0f);
  EXPECT_EQ(w.player->healthMax, 100);
  const std::vector<std::pair<int, const char*>> skipped{
      {2, "has a count that is no number"}, {3, "has placement 99, outside 0..12"},
      {4, "has placement -1, outside 0..12"}};
  for (const auto& [id, why] : skipped)
    EXPECT_EQ(log.Count("Inventory row " + std::to_string(id) + " (item "), 1u) << id << " " << why;
  for (const auto& [id, why] : skipped) EXPECT_TRUE(log.Contains(why)) << why;
  // Values beyond 32 bits never reach the game: the store skips those rows as it reads them.
  for (const char* row : {"row 4294967301 of table 'Inventory', column 'id'", "row 7 of table 'Inventory', column 'item_id'",
                          "row 8 of table 'Inventory', column 'placement'"})
    EXPECT_EQ(log.Count(row), 1u) << row;
  EXPECT_FALSE(log.Contains("Inventory row 5 "));  // never read cut to another row
  EXPECT_EQ(w.StoredRows().size(), before.size());
  SQLite::Database db(w.world.ProgressFile(), SQLite::OPEN_READONLY);
  EXPECT_EQ(db.execAndGet("SELECT count(*) FROM Inventory WHERE id = 4294967301 AND placement = 1").getInt(), 1);
  EXPECT_EQ(db.execAndGet("SELECT count(*) FROM Inventory WHERE id = 7 AND item_id = 4294967371").getInt(), 1);
}

// A failure part-way through the weapon moves (the file refuses the second) moves none of
// them, in the file or in the shared rows.
TEST_F(PlayerInventoryTest, WeaponMovesAreAllOrNothing) {
  auto pistol = w.AddRow(Pistol, "1", 0);
  auto rifle = w.AddRow(Rifle, "1", 0);
  {
    SQLite::Database db(w.world.ProgressFile(), SQLite::OPEN_READWRITE);
    db.exec("CREATE TRIGGER refuse BEFORE UPDATE ON Inventory WHEN NEW.item_id = 19 "
            "BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
  }
  EXPECT_ANY_THROW(w.player->getPlayerEquipment());
  EXPECT_EQ(pistol->placement, 0);
  EXPECT_EQ(rifle->placement, 0);
  const auto stored = w.StoredRows();
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(std::get<2>(stored[0]), 0);
  EXPECT_EQ(std::get<2>(stored[1]), 0);
}

// A failure part-way through a removal over several rows (here the file refuses the second
// write) leaves every row as it was, in the file and in the shared rows.
TEST_F(PlayerInventoryTest, RemovalIsAllOrNothing) {
  auto first = w.AddRow(Planks, "2");
  auto second = w.AddRow(Planks, "5");
  {
    SQLite::Database db(w.world.ProgressFile(), SQLite::OPEN_READWRITE);
    db.exec("CREATE TRIGGER refuse BEFORE UPDATE ON Inventory BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
  }
  EXPECT_ANY_THROW(w.player->removeInventoryItem(Planks, 6));
  EXPECT_EQ(Counts(w.Rows()), (std::vector<std::string>{"2", "5"}));
  EXPECT_EQ(second->count, "5");
  EXPECT_EQ(w.StoredRows().size(), 2u);
  EXPECT_FLOAT_EQ(w.player->checkAvailableItems(Planks), 7);
}

}  // namespace
