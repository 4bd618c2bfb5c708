// The HUD's ammunition bar and counters, the enemy health block and the status strings it
// answers, in a small scene under a fixed frame step.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include "engine/core/Log.hpp"
#include "tests/ui/hud/OdinEquipmentWorld.hpp"

namespace {

using hud_test::EquipmentHud;

// Drives an Odin in the EquipmentHud scene by setting PlayerData fields or dictionary rows,
// calling its event handlers directly and reading the resulting texts, images and active flags.
// Delayed effects are stepped with Frames, where one frame is 0.25 s, so four make a second. The
// fixture boots a fresh scene for each test. Tests that need extra dictionary rows build their own
// EquipmentHud instead, because the SQL has to be in place before Boot.
class OdinEquipmentTest : public testing::Test {
 protected:
  void SetUp() override { h.Boot(); }
  EquipmentHud h;
};

// ---- ammunition ----

struct SlotCase {
  const char* what;
  // Go into currentWeaponSlot, maxAmmo1, valueAmmo1 and clipSize1, in this order.
  int slot, maxAmmo, counter, clipSize;
  std::string total, clip, log;
  float fill;
  engine::Color colour;
  friend void PrintTo(const SlotCase& c, std::ostream* os) { *os << c.what; }
};

class AmmoOnTheHud : public OdinEquipmentTest, public testing::WithParamInterface<SlotCase> {};

TEST_P(AmmoOnTheHud, CountersBarAndLog) {
  const SlotCase& c = GetParam();
  PlayerData& p = h.player();
  p.currentWeaponSlot = c.slot;
  p.maxAmmo1 = c.maxAmmo;
  p.valueAmmo1 = c.counter;
  p.clipSize1 = c.clipSize;
  engine::LogCapture log;
  h.odin->updateCurrentWeaponDurability(false);
  // Both counters show one less than the stored count. With a counter of 10 and a clip size of 11
  // the clip text is 9, so this redraw does not simply show the clip size less one.
  EXPECT_EQ(h.ammoValue->text, c.total);
  EXPECT_EQ(h.clipValue->text, c.clip);
  EXPECT_TRUE(log.Contains(c.log)) << c.what;
  EXPECT_NEAR(h.fill->fillAmount, c.fill, 1e-4f);
  EXPECT_FALSE(std::isnan(h.fill->fillAmount));
  EXPECT_EQ(h.fill->color, c.colour);
  // Slot 11, the melee slot, has a fixed limit of 100: its table row leaves every ammunition field
  // at 0 and still expects 99 / 100.
  EXPECT_FLOAT_EQ(h.odin->durabilityLimit, static_cast<float>(c.slot == 11 ? 100 : c.maxAmmo));
}

const engine::Color kRed{224 / 255.0f, 35 / 255.0f, 7 / 255.0f, 1.0f};
const engine::Color kOrange{249 / 255.0f, 154 / 255.0f, 3 / 255.0f, 1.0f};
const engine::Color kGreen{108 / 255.0f, 204 / 255.0f, 90 / 255.0f, 1.0f};

// The fill is the shown count over the maximum: (10 - 1) / 30 = 0.30, just inside orange, while (9
// - 1) / 30 = 0.26667 falls to red. A maximum of 0 must give an empty bar rather than 0 / 0, which
// is NaN in floating point.
INSTANTIATE_TEST_SUITE_P(
    OdinEquipment, AmmoOnTheHud,
    testing::Values(SlotCase{"melee", 11, 0, 0, 0, "99", "99", "WEAPON USING: 99 / 100", 0.99f, kGreen},
                    SlotCase{"rifle 10 of 30", 9, 30, 10, 11, "9", "9", "WEAPON USING: 9 / 30", 0.30f, kOrange},
                    SlotCase{"rifle 9 of 30", 9, 30, 9, 11, "8", "8", "WEAPON USING: 8 / 30", 0.26667f, kRed},
                    // No weapon in the rifle slot: its maximum is 0.
                    SlotCase{"maximum 0", 9, 0, 0, 0, "0", "0", "WEAPON USING: 0 / 0", 0.0f, kRed}),
    [](const testing::TestParamInfo<SlotCase>& info) { return "Case" + std::to_string(info.index); });

// The melee weapon hides the block, a firearm shows it, bare hands leave it as it is.
TEST_F(OdinEquipmentTest, TheActiveWeaponDecidesTheAmmunitionBlock) {
  PlayerData& p = h.player();
  p.currentWeaponSlot = 11;
  h.odin->onDressingEvent(std::make_shared<DressingEvent>());
  EXPECT_TRUE(h.ammoBlock->activeSelf());  // no knife yet: kept

  // The slot number alone did not hide the block; an inventory row in slot 11 does.
  auto knife = h.w.AddRow(1, "1", 11);
  h.odin->onDressingEvent(std::make_shared<DressingEvent>());
  EXPECT_FALSE(h.ammoBlock->activeSelf());
  EXPECT_EQ(h.ammoValue->text, "99");  // and the bar is redrawn

  h.w.AddRow(19, "1", 9);  // a rifle
  p.currentWeaponSlot = 9;
  h.odin->onDressingEvent(std::make_shared<DressingEvent>());
  EXPECT_TRUE(h.ammoBlock->activeSelf());

  // With the knife's row gone slot 11 is bare hands again, so the block keeps the visible state
  // the rifle gave it.
  h.w.Progress().DeleteRowData<MetricsTypes::Inventory>(knife->id);
  p.currentWeaponSlot = 11;
  h.odin->onDressingEvent(std::make_shared<DressingEvent>());
  EXPECT_TRUE(h.ammoBlock->activeSelf());
}

TEST_F(OdinEquipmentTest, EachShotRedrawsTheBar) {
  PlayerData& p = h.player();
  p.currentWeaponSlot = 9;
  p.maxAmmo1 = 30;
  p.valueAmmo1 = 30;
  h.odin->onUseWeaponEvent(std::make_shared<UseWeaponEvent>());
  EXPECT_EQ(h.ammoValue->text, "29");
  // The handler does not count shots itself. It shows the player's counter less one, so the test
  // lowers the counter by hand.
  p.valueAmmo1 = 20;
  h.odin->onUseWeaponEvent(std::make_shared<UseWeaponEvent>());
  EXPECT_EQ(h.ammoValue->text, "19");
}

// "clipChange" sets the clip counter 2 s later; a second reload's call does not cancel the first.
TEST_F(OdinEquipmentTest, TheClipCounterFollowsEachReloadTwoSecondsLater) {
  PlayerData& p = h.player();
  p.currentWeaponSlot = 9;
  p.valueAmmo1 = 30;
  p.clipSize1 = 11;
  h.clipValue->text = "before";
  h.odin->OnUpdateStatusEvent(h.Status("clipChange"));
  h.Frames(4);  // 1 s
  h.odin->OnUpdateStatusEvent(h.Status("clipChange"));
  h.Frames(3);
  // 1.75 s after the first call, one frame short of the delay.
  EXPECT_EQ(h.clipValue->text, "before");
  h.Frames(1);  // 2 s after the first
  EXPECT_EQ(h.clipValue->text, "10");
  // Changed after both calls were made, yet the second one shows 6 - 1 = 5: the clip size is read
  // when the delay ends, not when the status arrives.
  p.clipSize1 = 6;
  h.Frames(3);
  EXPECT_EQ(h.clipValue->text, "10");
  h.Frames(1);  // 2 s after the second
  EXPECT_EQ(h.clipValue->text, "5");
  p.valueAmmo1 = 1;  // nothing beyond the shown cartridge
  h.odin->setMaxClip();
  EXPECT_EQ(h.clipValue->text, "0");
}

TEST_F(OdinEquipmentTest, DressingEventRaisesTheEquipmentChange) {
  int dressing = 0;
  bool status = false;
  // The listener must run within the raising call, since the counters are checked straight after
  // it with no frame in between.
  G::O->EventsServer->AddListener<DressingEvent>(engine::Handle<engine::Object>(G::O), &dressing,
                                                 [&](const auto& e) { ++dressing, status = e->status; });
  h.odin->dressingEvent();
  EXPECT_EQ(dressing, 1);
  EXPECT_TRUE(status);
}

// ---- enemy health ----

std::shared_ptr<EnemyHPEvent> Hit(int enemyId, float hpPerc, bool isCharacterID = false) {
  // The id names an EnemiesTypes row, whose character_id leads to the character; with
  // isCharacterID set it names the Characters row itself.
  auto ev = std::make_shared<EnemyHPEvent>();
  ev->enemyId = enemyId;
  ev->hpPerc = hpPerc;
  ev->isCharacterID = isCharacterID;
  return ev;
}

TEST_F(OdinEquipmentTest, AHitShowsTheEnemysNameFaceAndHealth) {
  h.odin->showEnemyHP(Hit(1, 40.0f));  // the bandit type: character 2
  EXPECT_TRUE(h.enemyBlock->activeSelf());
  EXPECT_EQ(h.enemyTitle->text, "Bandit");
  EXPECT_EQ(h.enemyFace->sprite, "targets/bandit");
  // The bar slides left by the missing share of 550 units: at 40 % health, 60 % of 550 is 330.
  // Full health puts it at 0 and no health at -550.
  EXPECT_FLOAT_EQ(h.enemyBar->transform().localPosition().x, -330.0f);

  // A chest hit in melee names its character directly.
  h.odin->showEnemyHP(Hit(3, 100.0f, true));
  EXPECT_EQ(h.enemyTitle->text, "Cock");
  EXPECT_EQ(h.enemyFace->sprite, "targets/cock");
  EXPECT_FLOAT_EQ(h.enemyBar->transform().localPosition().x, 0.0f);
  h.odin->showEnemyHP(Hit(3, 0.0f, true));
  EXPECT_FLOAT_EQ(h.enemyBar->transform().localPosition().x, -550.0f);
}

TEST_F(OdinEquipmentTest, AHitWithoutAnEnemyIsIgnored) {
  // Id 0 stands for no enemy, so neither the block nor its hiding routine may start.
  h.odin->showEnemyHP(Hit(0, 50.0f));
  EXPECT_FALSE(h.enemyBlock->activeSelf());
  EXPECT_FALSE(h.odin->IsRoutineRunning("hideEnemyHP"));
}

// The block hides 5 s after the last hit: each hit restarts the routine by name.
TEST_F(OdinEquipmentTest, TheBlockHidesFiveSecondsAfterTheLastHit) {
  h.odin->showEnemyHP(Hit(1, 90.0f));
  h.Frames(12);  // 3 s
  h.odin->showEnemyHP(Hit(1, 80.0f));
  h.Frames(8);  // 5 s after the first
  EXPECT_TRUE(h.enemyBlock->activeSelf());
  // 8 + 11 frames since the second hit are 4.75 s; the next frame completes the 5 s.
  h.Frames(11);  // 4.75 s after the second
  EXPECT_TRUE(h.enemyBlock->activeSelf());
  h.Frames(1);
  EXPECT_FALSE(h.enemyBlock->activeSelf());
  EXPECT_FALSE(h.odin->IsRoutineRunning("hideEnemyHP"));
}

// Rows the block cannot be drawn from: no block, one warning, and the hit's raiser goes on.
struct BadHit {
  const char* what;
  // Added to the dictionary before Boot; empty where the missing row is itself the case.
  const char* sql;
  int enemyId;
  bool isCharacterID;
  const char* warning;
  friend void PrintTo(const BadHit& c, std::ostream* os) { *os << c.what; }
};

class EnemyRowsMissing : public testing::TestWithParam<BadHit> {};

TEST_P(EnemyRowsMissing, NoBlockALogAndNoThrow) {
  const BadHit& c = GetParam();
  // Passing SQL replaces the default argument, so kQuickItems has to be put back in front of the
  // case's own rows.
  EquipmentHud h(std::string(hud_test::kQuickItems) + c.sql);
  h.Boot();
  engine::LogCapture log;
  EXPECT_NO_THROW(h.odin->showEnemyHP(Hit(c.enemyId, 50.0f, c.isCharacterID)));
  EXPECT_FALSE(h.enemyBlock->activeSelf()) << c.what;
  EXPECT_EQ(log.Count(c.warning), 1u) << c.what;
  // The routine must not have been started for a block that never appeared.
  EXPECT_FALSE(h.odin->IsRoutineRunning("hideEnemyHP"));
}

// The character is the first number in the character_id text, so '[55, 1]' looks for row 55.
// Empty, null and non-numeric texts share one warning, while a readable number with no matching
// row gets another. The last case skips EnemiesTypes and fails directly on the character.
INSTANTIATE_TEST_SUITE_P(
    OdinEquipment, EnemyRowsMissing,
    testing::Values(
        BadHit{"no EnemiesTypes row", "", 77, false, "no EnemiesTypes row 77"},
        BadHit{"empty character_id",
               "INSERT INTO EnemiesTypes (id, name, hp, character_id) VALUES (70, 'Ghost', 10, '');", 70, false,
               "has no readable character_id"},
        BadHit{"null character_id", "INSERT INTO EnemiesTypes (id, name, hp) VALUES (71, 'Ghost', 10);", 71, false,
               "has no readable character_id"},
        BadHit{"unreadable character_id",
               "INSERT INTO EnemiesTypes (id, name, hp, character_id) VALUES (72, 'Ghost', 10, 'two');", 72, false,
               "has no readable character_id"},
        BadHit{"character_id naming no character",
               "INSERT INTO EnemiesTypes (id, name, hp, character_id) VALUES (73, 'Ghost', 10, '[55, 1]');", 73, false,
               "no Characters row 55"},
        BadHit{"a chest's character missing", "", 66, true, "no Characters row 66"}),
    [](const testing::TestParamInfo<BadHit>& info) { return "Case" + std::to_string(info.index); });

// A missing text keeps the title and still shows the block.
TEST(OdinEquipmentTexts, AMissingNameKeepsTheTitle) {
  // Character 60 exists, but its text id 600 has no text, so only the title lacks a source; the
  // face still comes from pic.
  EquipmentHud h(std::string(hud_test::kQuickItems) +
                 "INSERT INTO Characters (id, pic, name, characters_text_id) VALUES (60, 'ghost', 'Ghost', 600);");
  h.Boot();
  h.enemyTitle->text = "earlier";
  engine::LogCapture log;
  h.odin->showEnemyHP(Hit(60, 50.0f, true));
  EXPECT_TRUE(h.enemyBlock->activeSelf());
  EXPECT_EQ(h.enemyTitle->text, "earlier");
  EXPECT_EQ(h.enemyFace->sprite, "targets/ghost");
  EXPECT_TRUE(log.Contains("no Characters text 600"));
}

// ---- status strings ----

TEST_F(OdinEquipmentTest, OnBaseRefillsAndLightsTheResearchButtonOnRaidDimsIt) {
  PlayerData& p = h.player();
  p.health = 20;
  h.odin->OnUpdateStatusEvent(h.Status("playerOnRaid"));
  EXPECT_EQ(h.research->color, (engine::Color{0.0f, 0.0f, 0.0f, 0.7f}));
  // Going on a raid only dims the button; health stays at 20 until the return to base.
  EXPECT_FLOAT_EQ(p.health, 20.0f);
  h.odin->OnUpdateStatusEvent(h.Status("playerOnBase"));
  EXPECT_EQ(h.research->color, (engine::Color{1.0f, 1.0f, 1.0f, 1.0f}));
  EXPECT_FLOAT_EQ(p.health, p.healthMax);  // refillAmmo restores health too
}

TEST_F(OdinEquipmentTest, OtherStringsChangeNothing) {
  PlayerData& p = h.player();
  const int energy = p.energy;
  p.health = 20;
  engine::LogCapture log;
  // Several of these differ from a handled status only in the case of a letter, such as
  // "clipchange" and "raidEndedClose", so matching has to be case-sensitive.
  for (const char* type : {"Profile", "playeronbase", "raidEndedClose", "consumeItem", "clipchange", ""})
    h.odin->OnUpdateStatusEvent(h.Status(type));
  // 3 s, longer than the clip delay, so delayed work would have run before the checks.
  h.Frames(12);
  EXPECT_EQ(h.research->color, (engine::Color{0.5f, 0.5f, 0.5f, 1.0f}));
  EXPECT_EQ(p.energy, energy);
  EXPECT_FLOAT_EQ(p.health, 20.0f);
  EXPECT_FALSE(log.Contains("ConsumeItem"));
  // The statuses went straight to the handler and not over the bus, so an entry here could only
  // come from a reaction to them.
  EXPECT_TRUE(h.sent.empty());
}

struct RaidEndCase {
  const char* what;
  // Both decide the player's level: level 2 takes at least 100 exp and a main scenario above 0.
  int exp, mainScenario;
  double softCurrency;
  bool researched;
  bool popup;
  friend void PrintTo(const RaidEndCase& c, std::ostream* os) { *os << c.what; }
};

class RaidEndedClose : public OdinEquipmentTest, public testing::WithParamInterface<RaidEndCase> {};

// Closing the raid results spends one energy point; from level 2 with 100 soft currency and the
// shotgun not researched it also asks for popup 24.
TEST_P(RaidEndedClose, SpendsEnergyAndMayAskForTheResearchPopup) {
  const RaidEndCase& c = GetParam();
  PlayerData& p = h.player();
  p.exp = c.exp;
  h.w.Progress().SetVariable("main_scenario_id", c.mainScenario);
  h.w.Progress().SetVariable("wood_rubles", c.softCurrency);
  if (c.researched) {
    auto unlock = std::make_shared<MetricsTypes::EquipmentUnlock>();
    // An unlock row for this item is what marks the shotgun as researched.
    unlock->item_id = 188;
    h.w.Progress().AddRowData(unlock);
  }
  const int level = p.getPlayerLevel();
  // Stops the test if the level data differs, because the "level 1" case could otherwise pass or
  // fail for the wrong reason.
  ASSERT_EQ(level, c.exp >= 100 && c.mainScenario > 0 ? 2 : 1) << "the sample level table moved";
  p.energy = 5;
  h.odin->OnUpdateStatusEvent(h.Status("RaidEndedClose"));
  // The point is spent in every case, with or without the popup.
  EXPECT_EQ(p.energy, 4);
  EXPECT_EQ(h.Count("popup 24"), c.popup ? 1 : 0) << c.what;
}

// Each case without a popup fails just one condition: the level, the currency or the research. 100
// and 99 mark the currency limit, with 100 still enough.
INSTANTIATE_TEST_SUITE_P(OdinEquipment, RaidEndedClose,
                         testing::Values(RaidEndCase{"level 1", 10, 1, 150, false, false},
                                         RaidEndCase{"level 2, 150, not researched", 150, 1, 150, false, true},
                                         RaidEndCase{"level 2, exactly 100", 150, 1, 100, false, true},
                                         RaidEndCase{"level 2, 99", 150, 1, 99, false, false},
                                         RaidEndCase{"level 2, researched", 150, 1, 150, true, false}),
                         [](const testing::TestParamInfo<RaidEndCase>& info) { return "Case" + std::to_string(info.index); });

}  // namespace
