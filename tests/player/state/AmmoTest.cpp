// Ammunition, clips, weapon switching and the item banner.
#include <gtest/gtest.h>

#include "tests/support/player/PlayerWorld.hpp"

namespace {

using player_test::PlayerWorld;

// Sample weapons: rifle 19 (clip 5, 15 cartridges), pistol 9 (8, 24), knife 1, grenade 30 (1, 3).
constexpr int Rifle = 19, Pistol = 9, Knife = 1, Grenade = 30;

class AmmoTest : public ::testing::Test {
 protected:
  PlayerWorld w;
  void SetUp() override { w.BootAndStart(); }
  // Adds an upgrade row for one weapon: param1_level raises the clip size and param2_level the
  // cartridge limit, as the refill test works out.
  void Unlock(int item, int clipLevel, int ammoLevel) {
    auto row = std::make_shared<MetricsTypes::EquipmentUnlock>();
    row->item_id = item;
    row->param1_level = clipLevel;
    row->param2_level = ammoLevel;
    w.Progress().AddRowData(row);
  }
};

// The rifle's limit is 15 plus 3 levels of 30, which is 105, and its clip is 5 plus 2 levels of 10
// plus 1, which is 26. The grenade has no upgrade row, so its limit stays at 3, but its clip still
// gains the extra 1 and becomes 2.
TEST_F(AmmoTest, RefillFromWeaponsAndUpgrades) {
  w.AddRow(Rifle, "1", 9);
  w.AddRow(Grenade, "3", 0);  // moved into its slot by the refill's equipment query
  w.AddRow(Knife, "1", 11);
  Unlock(Rifle, 2, 3);
  // Health starts below its maximum so that the refill's healing shows.
  w.player->health = 20;
  w.player->refillAmmo();
  const PlayerData& p = *w.player;
  EXPECT_EQ(p.maxAmmo1, 15 + 3 * 30);
  EXPECT_EQ(p.valueAmmo1, p.maxAmmo1);
  EXPECT_EQ(p.clipSize1, 5 + 2 * 10 + 1);
  EXPECT_EQ(p.maxAmmo3, 3);
  EXPECT_EQ(p.clipSize3, 2);
  // A slot without a weapon keeps its figures.
  EXPECT_EQ(p.maxAmmo2, 3000);
  EXPECT_EQ(p.clipSize2, 3000);
  EXPECT_EQ(p.health, p.healthMax);
  EXPECT_EQ(w.Variable("health"), p.healthMax);
  EXPECT_EQ(w.sent.dressing, 1);
  EXPECT_EQ(w.sent.statuses.back(), "Profile");
}

TEST_F(AmmoTest, QueriesOnTheActiveSlotTable) {
  PlayerData& p = *w.player;
  p.valueAmmo1 = 25, p.maxAmmo1 = 30, p.clipSize1 = 11;
  p.valueAmmo2 = 22, p.maxAmmo2 = 24, p.clipSize2 = 11;
  p.valueAmmo3 = 5, p.maxAmmo3 = 6, p.clipSize3 = 0;
  struct Case {
    int slot, total, max, clip, clipAmmo, afterShot;
  };
  const std::vector<Case> cases{
      {9, 25, 30, 11, 3, 24},
      {10, 22, 24, 11, 0, 21},  // 0: a reload is due
      {12, 5, 6, 0, 0, 4},      // a clip of 0 counts as 1
      {11, 100, 100, 0, 100, 100},
      {0, 0, 0, 0, 0, 0},
  };
  // Clip ammo is the remainder of the total by the clip size: 25 by 11 leaves 3, and 22 by 11
  // leaves 0. Slot 11 reports 100 and loses nothing to a shot, and slot 0 stays at 0 without going
  // negative.
  for (const Case& c : cases) {
    p.currentWeaponSlot = c.slot;
    EXPECT_EQ(p.getTotalAmmo(), c.total) << c.slot;
    EXPECT_EQ(p.getMaxAmmo(), c.max) << c.slot;
    EXPECT_EQ(p.getClipSize(), c.clip) << c.slot;
    EXPECT_EQ(p.getClipAmmo(), c.clipAmmo) << c.slot;
    p.spendBullet();
    EXPECT_EQ(p.getTotalAmmo(), c.afterShot) << c.slot;
  }
}

TEST(Ammo, SwitchWeaponTable) {
  struct Case {
    std::vector<std::pair<int, int>> weapons;  // item, slot
    int active, next;
  };
  const std::vector<Case> cases{
      {{{Rifle, 9}, {Knife, 11}}, 9, 11},
      {{{Rifle, 9}, {Pistol, 10}, {Knife, 11}, {Grenade, 12}}, 9, 10},
      {{{Rifle, 9}, {Pistol, 10}}, 10, 9},   // round again from the last slot
      {{{Grenade, 12}}, 12, 12},             // the only one stays
      {{{Rifle, 9}}, 12, 9},
      {{}, 9, 9},                            // no weapon: nothing changes
  };
  // The next weapon is the one in the nearest higher occupied slot, going round to the lowest:
  // from 10 with slots 9 and 10 filled it is 9. The active slot itself may be empty, as with 12
  // when just the rifle is held.
  for (const Case& c : cases) {
    PlayerWorld w;
    w.BootAndStart();
    for (const auto& [item, slot] : c.weapons) w.AddRow(item, "1", slot);
    w.Progress().SetVariable("active_weapon_slot", c.active);
    w.player->currentWeaponSlot = c.active;
    w.player->switchWeapon();
    EXPECT_EQ(w.player->currentWeaponSlot, c.next) << c.active;
    EXPECT_EQ(w.Variable("active_weapon_slot"), c.next) << c.active;
    // The model follows 0.2 s later.
    EXPECT_EQ(w.sent.dressing, 0);
    w.world.Frames(3, 0.1f);
    // A lone weapon that stays active still sends one dressing event; with no weapon none is sent.
    EXPECT_EQ(w.sent.dressing, c.weapons.empty() ? 0 : 1) << c.active;
  }
}

TEST_F(AmmoTest, ItemBannerOncePerItemWithinFiveSeconds) {
  w.player->itemNeededBanner(Pistol, "");
  w.player->itemNeededBanner(Pistol, "");
  ASSERT_EQ(w.sent.toasts.size(), 1u);
  EXPECT_EQ(w.sent.toasts[0]->text, "You need this item <color=#FF9900>Pistol</color>");
  EXPECT_EQ(w.sent.toasts[0]->image, "Equipment/Pistol");
  EXPECT_EQ(w.sent.toasts[0]->duration, 3);

  w.player->itemNeededBanner(Knife, "Take a blade");  // another item shows at once
  ASSERT_EQ(w.sent.toasts.size(), 2u);
  EXPECT_EQ(w.sent.toasts[1]->text, "Take a blade <color=#FF9900>Knife</color>");

  // 51 frames of 0.1 s make 5.1 s, just past the five-second limit. The knife was the last item
  // shown, so its second banner proves that the block has ended.
  w.world.Frames(51, 0.1f);
  EXPECT_EQ(w.player->lastItemNotify, 0);
  w.player->itemNeededBanner(Knife, "");
  EXPECT_EQ(w.sent.toasts.size(), 3u);
}

}  // namespace
