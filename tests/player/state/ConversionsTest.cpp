// Stored and content numbers far outside the int range become ints by saturating (NaN gives 0),
// never by overflowing: the start, the ammunition figures and the backpack cells.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/player/PlayerWorld.hpp"

namespace {

using player_test::PlayerWorld;

// Runs one table of extreme numbers through the start of the player state. Each row gets its own
// world: static data is edited first, the world boots, stored values or inventory rows are put in,
// the player starts, and the row's check reads the resulting fields. Several checks then call a
// change method on the saturated value, because a plain int sum there would overflow.
constexpr int Pistol = 9, Backpack = 76;

TEST(Conversions, StoredAndContentNumbersSaturateTable) {
  struct Case {
    const char* what;
    const char* content;                       // SQL on the static data, before the boot
    std::function<void(PlayerWorld&)> before;  // before the start
    std::function<void(PlayerWorld&)> check;   // after it
  };
  auto variable = [](const char* name, double value) {
    // Captured by copy, since the returned function runs long after this helper has returned.
    return [=](PlayerWorld& w) { w.Progress().SetVariable(name, value); };
  };
  auto unlock = [](int clipLevel, int ammoLevel) {
    return [=](PlayerWorld& w) {
      // The pistol goes into cell 10 along with its unlock row, so the start has a weapon to work
      // out the second ammunition figures for.
      w.AddRow(Pistol, "1", 10);
      auto row = std::make_shared<MetricsTypes::EquipmentUnlock>();
      row->item_id = Pistol;
      row->param1_level = clipLevel;
      row->param2_level = ammoLevel;
      w.Progress().AddRowData(row);
    };
  };
  const std::vector<Case> cases{
      {"exp 1e12", "", variable("exp", 1e12),
       [](PlayerWorld& w) {
         EXPECT_EQ(w.player->exp, INT_MAX);
         w.player->changeExp(5);  // above the cap: dropped
         EXPECT_EQ(w.player->exp, INT_MAX);
       }},
      {"exp -1e12", "", variable("exp", -1e12),
       [](PlayerWorld& w) {
         EXPECT_EQ(w.player->exp, INT_MIN);
         w.player->changeExp(-5);
         EXPECT_EQ(w.player->exp, INT_MIN);
       }},
      {"energy 1e12", "", variable("energy", 1e12), [](PlayerWorld& w) { EXPECT_EQ(w.player->energy, 13); }},
      {"energy -1e12", "", variable("energy", -1e12),
       [](PlayerWorld& w) {
         // The floor is 0 and the cap 13: a loss on the huge negative value ends at 0, and 0 +
         // INT_MAX ends at 13.
         w.player->changeEnergy(-5);
         EXPECT_EQ(w.player->energy, 0);
         w.player->changeEnergy(INT_MAX);
         EXPECT_EQ(w.player->energy, 13);
       }},
      {"oxygen 1e12", "", variable("oxygen", 1e12),
       [](PlayerWorld& w) {
         // The start keeps the saturated value above the maximum of 100; the next change brings it
         // down, although INT_MAX + INT_MAX does not fit an int.
         EXPECT_EQ(w.player->oxygen, INT_MAX);
         w.player->changeoxygen(INT_MAX);
         EXPECT_EQ(w.player->oxygen, 100);
       }},
      {"weapon slot 1e12", "", variable("active_weapon_slot", 1e12),
       [](PlayerWorld& w) {
         EXPECT_EQ(w.player->currentWeaponSlot, INT_MAX);
         // No weapon lies in such a slot, so the total is 0; once a pistol is in cell 10,
         // switching finds it from there.
         EXPECT_EQ(w.player->getTotalAmmo(), 0);
         w.AddRow(Pistol, "1", 10);
         w.player->switchWeapon();
         EXPECT_EQ(w.player->currentWeaponSlot, 10);
       }},
      {"story step 1e12", "", variable("main_scenario_id", 1e12), [](PlayerWorld& w) { EXPECT_EQ(w.player->level, 1); }},
      {"unlock levels at INT_MAX", "", unlock(INT_MAX, INT_MAX),
       [](PlayerWorld& w) {
         EXPECT_EQ(w.player->maxAmmo2, INT_MAX);
         EXPECT_EQ(w.player->clipSize2, INT_MAX);
       }},
      {"unlock levels at INT_MIN", "", unlock(INT_MIN, INT_MIN),
       [](PlayerWorld& w) {
         EXPECT_EQ(w.player->maxAmmo2, INT_MIN);
         EXPECT_EQ(w.player->clipSize2, INT_MIN);
       }},
      {"a clip of 1e308", "UPDATE Equipment SET influence_common = 1e308 WHERE id = 9;",
       [](PlayerWorld& w) { w.AddRow(Pistol, "1", 10); },
       [](PlayerWorld& w) {
         EXPECT_EQ(w.player->clipSize2, INT_MAX);
         w.player->currentWeaponSlot = 10;
         // The clip holds no more than the cartridges there are: 24, not INT_MAX.
         EXPECT_EQ(w.player->getClipAmmo(), 24);
       }},
      {"a clip of -1e308", "UPDATE Equipment SET influence_common = -1e308 WHERE id = 9;",
       [](PlayerWorld& w) { w.AddRow(Pistol, "1", 10); },
       [](PlayerWorld& w) { EXPECT_EQ(w.player->clipSize2, INT_MIN); }},
      {"backpack cells of 1e308", "UPDATE Equipment SET influence_common = 1e308 WHERE id = 76;",
       [](PlayerWorld& w) {
         w.AddRow(Backpack, "1", 5);
         w.AddRow(Pistol, "1", 0);
         w.AddRow(83, "1", 0);
       },
       [](PlayerWorld& w) {
         const gearData gear = w.player->getPlayerEquipment();
         EXPECT_EQ(gear.backpackSlotsTotal, INT_MAX);
         // Only one of the two rows in cell 0 counts as used, which leaves INT_MAX - 1 free.
         EXPECT_EQ(gear.backpackSlotsUsed, 1);
         EXPECT_EQ(gear.backpackSlotsFree, INT_MAX - 1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerWorld w;
    if (*c.content) w.world.EditDictionary(c.content);
    w.Boot();
    // Must come between boot and start, because the start is what turns the stored numbers into
    // ints.
    c.before(w);
    w.Start();
    c.check(w);
  }
}

}  // namespace
