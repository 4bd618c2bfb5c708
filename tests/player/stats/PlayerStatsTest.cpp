// Fighting stats from level, bonuses and worn items, and the wear of the "other" slots' items.
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "foundation/data/DataManagerException.hpp"
#include "tests/support/player/PlayerWorld.hpp"

namespace {

using player_test::Counts;
using player_test::PlayerWorld;

// Sample level 1: attack 10, speed 50 (5.0), shoot 10, health 100, food 100.
// Items: cap 75 (helmet, health 1.05), jacket 77 (armour, health 1.1), boots 78 (speed 1.1),
// knife 1 (place 11, attack 1.2), rifle 19 (place 9, shoot 1.5), pistol 9 (place 10, shoot 1.2),
// shotgun 188 (place 10, shoot 1.3), canned meat 21 (backpack only, no factors); added here:
// helmet 300 (health 1.2, attack 0) and two "other" items, 301 and 302.
constexpr int Cap = 75, Jacket = 77, Boots = 78, Knife = 1, Rifle = 19, Pistol = 9, Shotgun = 188, Meat = 21;
constexpr int Helmet = 300, Lighter = 301, Compass = 302;

// Both users of this helper call it before BootAndStart, so the rows are in the dictionary when
// the world starts.
void AddTestItems(PlayerWorld& w) {
  // The Helmet's attack factor of 0 is there for the case "a multiplier of 0 leaves the stat". The
  // Lighter has place type 7 and the Compass 8, the two placements that the wear tests use, and
  // neutral factors of 1.
  w.world.EditDictionary(
      "INSERT INTO Equipment (id, name, pic, influence_attack, influence_speed, influence_shoot, influence_health,"
      " place_type, colore_type, influence_common, gun_type) VALUES"
      " (300, 'Helmet', 'Helmet', 0, 1, 1, 1.2, 1, 1, 0, 0),"
      " (301, 'Lighter', 'Lighter', 1, 1, 1, 1, 7, 1, 0, 0),"
      " (302, 'Compass', 'Compass', 1, 1, 1, 1, 8, 1, 0, 0);");
  // Needed because the toast for a broken item shows the name from the texts: the wear table
  // expects "Compass". The Helmet gets no text here, since it serves the stats table alone.
  w.EditLocalization("INSERT INTO Equipment (id, English, Russian) VALUES (301, 'Lighter', 'Зажигалка'), (302, 'Compass', 'Компас');");
}

// The order here is attack, speed, shoot, health. calcStuffStats takes its bonuses with health
// before shoot, so values must be passed by field name, not by position.
struct Stats {
  float attack, speed, shoot, health;
};

TEST(PlayerStats, StatsTable) {
  struct Case {
    const char* what = "";
    std::vector<std::pair<int, int>> worn = {};  // item, placement
    int activeSlot = 9;
    float food = 100;
    // 0 means that no item is being tried on.
    int fitItem = 0;
    // These go to calcStuffStats alone; calcStuffStatsClear has no parameter for them.
    Stats bonuses{0, 0, 0, 0};    // previewed
    Stats stored{0, 0, 0, 0};     // "attack_up", "speed_up", "health_up", "accuracy_up"
    Stats want{0, 0, 0, 0};
    // The clear variant counts worn outfit items, stored bonuses and the tried item, but leaves
    // out the worn weapon, the previewed bonuses and the halving by hunger. With a worn knife it
    // gives attack 10 where the full result is 12; a tried knife still gives 12.
    Stats wantClear{0, 0, 0, 0};  // calcStuffStatsClear(fitItem)
  };
  // Factors multiply. The full outfit gives health 100 * 1.05 * 1.1 = 115.5, and two rifles give
  // shoot 10 * 1.5 * 1.5 = 22.5. At food 0 the knife's 10 * 1.2 is halved to 6. A tried helmet
  // takes the cap's factor out: 100 * 1.2 * 1.1 = 132, not 138.6.
  const std::vector<Case> cases{
      {.what = "bare", .want = {10, 5, 10, 100}, .wantClear = {10, 5, 10, 100}},
      {.what = "a multiplier of 0 leaves the stat", .worn = {{Helmet, 1}}, .want = {10, 5, 10, 120}, .wantClear = {10, 5, 10, 120}},
      {.what = "full outfit", .worn = {{Cap, 1}, {Jacket, 2}, {Boots, 4}, {Knife, 11}}, .activeSlot = 11,
       .want = {12, 5.5f, 10, 115.5f}, .wantClear = {10, 5.5f, 10, 115.5f}},
      {.what = "an inactive weapon slot does not count", .worn = {{Knife, 11}}, .activeSlot = 9,
       .want = {10, 5, 10, 100}, .wantClear = {10, 5, 10, 100}},
      {.what = "two rifles in the active slot both count", .worn = {{Rifle, 9}, {Rifle, 9}},
       .want = {10, 5, 22.5f, 100}, .wantClear = {10, 5, 10, 100}},
      {.what = "starving halves the fight, not health", .worn = {{Knife, 11}}, .activeSlot = 11, .food = 0,
       .want = {6, 2.5f, 5, 100}, .wantClear = {10, 5, 10, 100}},
      {.what = "a tried helmet replaces the worn one", .worn = {{Cap, 1}, {Jacket, 2}}, .fitItem = Helmet,
       .want = {10, 5, 10, 132}, .wantClear = {10, 5, 10, 132}},
      {.what = "a tried helmet with none worn adds on top", .worn = {{Jacket, 2}}, .fitItem = Helmet,
       .want = {10, 5, 10, 132}, .wantClear = {10, 5, 10, 132}},
      // Weapons carry their slot as place type: a tried backpack item or weapon of another slot
      // keeps the active weapon, one of the same slot takes its place.
      {.what = "a tried food item keeps the active rifle", .worn = {{Rifle, 9}}, .fitItem = Meat,
       .want = {10, 5, 15, 100}, .wantClear = {10, 5, 10, 100}},
      {.what = "a tried knife adds to the active rifle", .worn = {{Rifle, 9}}, .fitItem = Knife,
       .want = {12, 5, 15, 100}, .wantClear = {12, 5, 10, 100}},
      {.what = "a tried shotgun replaces the active pistol", .worn = {{Pistol, 10}}, .activeSlot = 10,
       .fitItem = Shotgun, .want = {10, 5, 13, 100}, .wantClear = {10, 5, 13, 100}},
      {.what = "bonuses before multipliers", .worn = {{Knife, 11}, {Boots, 4}}, .activeSlot = 11,
       .bonuses = {1, 1, 1, 10}, .stored = {2, 0.5f, 3, 5},
       .want = {(10 + 1 + 2) * 1.2f, (5 + 1 + 0.5f) * 1.1f, 10 + 1 + 3, 100 + 10 + 5},
       .wantClear = {10 + 2, (5 + 0.5f) * 1.1f, 10 + 3, 100 + 5}},
  };
  // A new world for each case, so that worn rows and stored "_up" variables do not carry over into
  // the next one.
  for (const Case& c : cases) {
    PlayerWorld w;
    AddTestItems(w);
    w.BootAndStart();
    for (const auto& [item, placement] : c.worn) w.AddRow(item, "1", placement);
    // The shoot bonus is stored under "accuracy_up"; the other three names match their fields.
    const std::pair<const char*, float> stored[] = {
        {"attack_up", c.stored.attack}, {"speed_up", c.stored.speed}, {"health_up", c.stored.health}, {"accuracy_up", c.stored.shoot}};
    for (const auto& [name, value] : stored) w.Progress().SetVariable(name, value);
    w.player->currentWeaponSlot = c.activeSlot;
    w.player->food = c.food;

    // Mind the argument order: health comes before shoot.
    const statsData s = w.player->calcStuffStats(c.fitItem, c.bonuses.attack, c.bonuses.speed, c.bonuses.health, c.bonuses.shoot);
    // Compared as floats with a tolerance, because products such as 100 * 1.05 * 1.1 need not come
    // out exact.
    EXPECT_FLOAT_EQ(s.attack, c.want.attack) << c.what;
    EXPECT_FLOAT_EQ(s.speed, c.want.speed) << c.what;
    EXPECT_FLOAT_EQ(s.shoot, c.want.shoot) << c.what;
    EXPECT_FLOAT_EQ(s.health, c.want.health) << c.what;
    // This stays 100 in the starving case too, where the player's own food is 0, so it is not the
    // current food value.
    EXPECT_EQ(s.food, 100) << c.what;
    const statsData clear = w.player->calcStuffStatsClear(c.fitItem);
    EXPECT_FLOAT_EQ(clear.attack, c.wantClear.attack) << c.what;
    EXPECT_FLOAT_EQ(clear.speed, c.wantClear.speed) << c.what;
    EXPECT_FLOAT_EQ(clear.shoot, c.wantClear.shoot) << c.what;
    EXPECT_FLOAT_EQ(clear.health, c.wantClear.health) << c.what;
  }
}

// The rows are added after the start, so UpdatePlayerData has to run before healthMax is read. It
// takes in both factors: 100 * 1.1 * 1.05 = 115.5.
TEST(PlayerStats, MaximumHealthFollowsTheOutfit) {
  PlayerWorld w;
  w.BootAndStart();
  w.AddRow(Jacket, "1", 2);
  w.AddRow(Cap, "1", 1);
  w.player->UpdatePlayerData();
  EXPECT_EQ(w.player->healthMax, 115);  // integer part of 115.5
}

// The lookup error passes through calcStuffStats to the caller instead of yielding stats without
// the item. The exception is caught by hand because its message is checked as well as its type.
TEST(PlayerStats, UnknownItemFailsInTheDataLayer) {
  PlayerWorld w;
  w.BootAndStart();
  try {
    w.player->calcStuffStats(999, 0, 0, 0, 0);
    ADD_FAILURE() << "no error";
  } catch (const DataManagerException& e) {
    EXPECT_STREQ(e.what(), "No row with ID 999");
  }
}

class ItemWearTest : public ::testing::Test {
 protected:
  PlayerWorld w;
  void SetUp() override {
    AddTestItems(w);
    w.BootAndStart();
  }
};

TEST_F(ItemWearTest, WearTable) {
  // The before lists become rows at placements 7 and 8; the after lists are what must be left
  // there, in row order. An empty after list means that the row was deleted.
  struct Case {
    const char* what;
    int placement;
    float multiplier;
    std::vector<std::string> before7, before8, after7, after8;
    // Items that break during the call. The same number is expected of dressing messages and of
    // toasts.
    int broken;
  };
  // A hit with multiplier 1 takes 0.01 from every row of the given placement: "1" and "0.5" at 7
  // become "0.99" and "0.49", while placement 8 is untouched. "0.01" reaches zero and its row
  // goes. Placements 4 and 1 lose nothing, even with multiplier 100.
  const std::vector<Case> cases{
      {"one hit dealt", 7, 1, {"1", "0.5"}, {"1"}, {"0.99", "0.49"}, {"1"}, 0},
      {"boots keep their durability", 4, 100, {"1"}, {"1"}, {"1"}, {"1"}, 0},
      {"a hit taken", 1, 1, {"1"}, {"1"}, {"1"}, {"1"}, 0},
      {"the last hundredth breaks it", 8, 1, {"1"}, {"0.01"}, {"1"}, {}, 1},
      {"a stack keeps its whole part", 8, 1, {}, {"2.5"}, {}, {"2.49"}, 0},
  };
  for (const Case& c : cases) {
    // The cases share one world, so rows left by the previous case are removed first; otherwise
    // they would show up in the lists and in the stored row count.
    for (const auto& row : w.Rows()) w.Progress().DeleteRowData(row);
    w.AddRow(Boots, "1", 4);
    for (const auto& count : c.before7) w.AddRow(Lighter, count, 7);
    for (const auto& count : c.before8) w.AddRow(Compass, count, 8);
    // Cleared after the setup and just before the call, so that the counts below belong to this
    // hit and not to an earlier case.
    w.sent.Clear();
    w.player->itemWear(c.placement, c.multiplier);
    std::vector<std::string> after7, after8;
    for (const auto& row : w.Rows()) {
      if (row->placement == 4) {
        EXPECT_EQ(row->count, "1") << c.what;
      }
      if (row->placement == 7) after7.push_back(*row->count);
      if (row->placement == 8) after8.push_back(*row->count);
    }
    EXPECT_EQ(after7, c.after7) << c.what;
    EXPECT_EQ(after8, c.after8) << c.what;
    // The file must agree with the shared rows read above. The 1 is the pair of boots added in
    // each case.
    EXPECT_EQ(w.StoredRows().size(), 1 + c.after7.size() + c.after8.size()) << c.what;
    EXPECT_EQ(w.sent.dressing, c.broken) << c.what;
    // An assertion that stops the test, since toasts[0] is read next.
    ASSERT_EQ(w.sent.toasts.size(), static_cast<std::size_t>(c.broken)) << c.what;
    if (c.broken) {
      EXPECT_EQ(w.sent.toasts[0]->text, "<color=#FF9A00>Compass</color>: broken");
      EXPECT_EQ(w.sent.toasts[0]->image, "Equipment/Compass");
      EXPECT_EQ(w.sent.toasts[0]->duration, 3);
    }
  }
}

// A fresh item breaks on the hundredth hit; before that it always shows some durability left,
// never a hidden 0 % left over from float error.
TEST_F(ItemWearTest, HundredHitsBreakAFreshItem) {
  auto row = w.AddRow(Lighter, "1", 7);
  int hits = 0;
  // The limit of 200 ends the loop if the row should never disappear.
  while (!w.Rows().empty() && hits < 200) {
    w.player->itemWear(7, 1);
    ++hits;
    if (!w.Rows().empty()) {
      // The shown durability must be at least 1 while the row exists, so the last remainder of
      // about 0.01 may not be displayed as 0.
      const float v = InventoryCount::Parse(row->count);
      EXPECT_GE(InventoryCount::Durability(v), 1) << hits << ": " << *row->count;
    }
  }
  EXPECT_EQ(hits, 100);
  EXPECT_EQ(w.sent.toasts.size(), 1u);
}

// A failure part-way through the wear of a placement (the first row breaks and is deleted, the
// file refuses the second row's new count) changes no row, in the file or the shared rows, and
// announces no broken item.
TEST_F(ItemWearTest, WearIsAllOrNothing) {
  // One hit brings this row to zero, which takes a DELETE, while the second row would go to
  // "0.79", which takes an UPDATE. Only the UPDATE is refused below, so the failure comes after a
  // change has already been made.
  auto first = w.AddRow(Lighter, "0.01", 7);
  auto second = w.AddRow(Lighter, "0.8", 7);
  {
    // The block closes this second connection before the wear runs. The trigger is part of the
    // database file, so it also acts on the game's own connection.
    SQLite::Database db(w.world.ProgressFile(), SQLite::OPEN_READWRITE);
    db.exec("CREATE TRIGGER refuse BEFORE UPDATE ON Inventory BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
  }
  w.sent.Clear();
  EXPECT_ANY_THROW(w.player->itemWear(7, 1));
  // The shared rows are checked first, then the row object held by the test, then the file: all
  // three must show the old counts.
  EXPECT_EQ(Counts(w.Rows()), (std::vector<std::string>{"0.01", "0.8"}));
  EXPECT_EQ(second->count, "0.8");
  const auto stored = w.StoredRows();
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(std::get<1>(stored[0]), "0.01");
  EXPECT_EQ(std::get<1>(stored[1]), "0.8");
  EXPECT_EQ(w.sent.dressing, 0);
  EXPECT_TRUE(w.sent.toasts.empty());
}

TEST_F(ItemWearTest, NoWearWhileAMainWindowIsOpen) {
  w.AddRow(Lighter, "1", 7);
  w.AddWindows(true);
  // The capture has to exist before the call whose message it is to catch.
  engine::LogCapture log;
  w.player->itemWear(7, 1);
  EXPECT_EQ(Counts(w.Rows()), std::vector<std::string>{"1"});
  EXPECT_TRUE(log.Contains("SKIP WEAR"));
}

}  // namespace
