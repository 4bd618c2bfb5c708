// The survivor's life in stepped frames: the equipment view, the start's order, the held
// button, the level-up lock and the gun's release, walking and the boots, the gas of "Street",
// the way to bed, footsteps, the HP bar and the replacement of the survivor.
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "combat/player/IPlayerStatusBar.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "tests/support/combat/SurvivorWorld.hpp"

namespace {

using combat_test::SurvivorWorld;
namespace items = combat_test::items;

// The models of `holderTag`'s holders that show.
std::vector<std::string> Shown(PlayerManager& p, const std::string& holderTag) {
  std::vector<std::string> out;
  for (engine::GameObject* holder : p.FindObjectsByTag(&p.gameObject(), holderTag)) {
    if (holder->childCount() == 0 && holder->activeSelf()) out.push_back(holder->name());
    for (std::size_t i = 0; i < holder->childCount(); ++i)
      if (holder->GetChild(i)->activeSelf()) out.push_back(holder->GetChild(i)->name());
  }
  return out;
}
using Names = std::vector<std::string>;

engine::GameObject* Fist(PlayerManager& p) { return p.gameObject().Find("RightArm/Fist"); }

class SurvivorLife : public ::testing::Test {
 protected:
  engine::LogCapture log;
  SurvivorWorld s;
  std::size_t expectedProblems = 0;  // warnings and errors the test provokes

  void SetUp() override { s.Boot(); }
  void TearDown() override {
    std::size_t problems = 0;
    for (const auto& e : log.entries())
      if (e.level != engine::LogLevel::Info) {
        if (++problems > expectedProblems) ADD_FAILURE() << "unexpected: " << e.text;
      }
  }
};

// Steps in order: a gun type no rule knows, and a weapon without a model, keep what came before.
TEST_F(SurvivorLife, TheHeldWeaponByGunType) {
  struct Step {
    int item;  // 0: empty hands
    int slot;
    const char* weapon;
    const char* weaponClass;
    int weaponType;
    const char* model;  // activeWeapon's name; "" none
    bool rifleFlag, pistolFlag;
  } steps[] = {
      {items::Knife, 11, "knife", "melee", 1, "Knife", false, false},
      {items::Axe, 11, "axe", "melee", 2, "Axe", false, false},
      {items::Pistol, 10, "pistol", "ranged", 3, "Pistol", false, true},
      {items::Rifle, 9, "rifle", "ranged", 4, "Rifle", true, false},
      {items::Stone, 12, "throwing", "ranged", 5, "Stone", false, false},
      {items::Grenade, 12, "grenade", "ranged", 6, "Grenade", false, false},
      {items::Shotgun, 10, "shotgun", "ranged", 7, "Shotgun", false, false},
      {items::Knife, 11, "knife", "melee", 1, "Knife", false, false},
      {items::OddGun, 10, "knife", "melee", 99, "OddGun", false, false},  // type 99: kind kept
      {items::Pistol, 10, "pistol", "ranged", 3, "Pistol", false, true},
      {items::Flare, 10, "pistol", "ranged", 8, "Pistol", false, true},  // no model: the pistol's kept
      {0, 11, "hands", "melee", 8, "", false, false},                   // the type is left as it was
  };
  PlayerManager* p = s.AddSurvivor();
  s.Start();
  for (const Step& step : steps) {
    SCOPED_TRACE(step.item);
    s.ClearInventory();
    if (step.item) s.Wear(step.item, step.slot);
    s.Data().currentWeaponSlot = step.slot;
    engine::GameObject* flash = s.engine().CreateObject("MuzzleFlash");
    flash->SetTag("Muzzle");
    engine::Handle<engine::GameObject> flashHandle(flash);
    s.Dress();

    EXPECT_EQ(p->currentWeapon, step.weapon);
    EXPECT_EQ(p->currentWeaponClass, step.weaponClass);
    EXPECT_EQ(p->currentWeaponID, step.item);
    EXPECT_EQ(p->currentWeaponType, step.weaponType);
    EXPECT_EQ(p->activeWeapon ? p->activeWeapon->name() : "", step.model);
    EXPECT_EQ(p->animator->GetBool("RifleEquipped"), step.rifleFlag);
    EXPECT_EQ(p->animator->GetBool("PistolEquipped"), step.pistolFlag);
    const bool melee = std::string(step.weaponClass) == "melee";
    EXPECT_EQ(Fist(*p)->activeSelf(), melee);
    const statsData stats = s.Data().calcStuffStats(0, 0, 0, 0, 0);
    EXPECT_FLOAT_EQ(p->attackDamage, melee ? stats.attack : stats.shoot);
    EXPECT_FLOAT_EQ(p->meleeAttackDamage, stats.attack);
    EXPECT_FLOAT_EQ(p->hp, s.Data().health);
    EXPECT_FLOAT_EQ(p->playerController->walkSpeed, stats.speed);
    EXPECT_FLOAT_EQ(p->playerController->runSpeed, stats.speed * 2.0f);
    if (step.item) {
      bool known = false;
      auto row = G::O->Dictionary->GetRowData<DictTypes::Equipment>(step.item, known);
      ASSERT_TRUE(known);
      EXPECT_FLOAT_EQ(p->pistolFireDelay, row->rate_of_fire);
      EXPECT_FLOAT_EQ(p->influenceShoot, row->influence_shoot);
    }
    // Shown: the held model only (none for one without a model).
    const bool hasModel = step.item && std::string(step.model) != "" && step.item != items::Flare;
    EXPECT_EQ(Shown(*p, "RightHand"), hasModel ? Names{step.model} : Names{});
    s.Frames(1, 0.01f);
    EXPECT_FALSE(flashHandle);  // left-over muzzle flashes go
  }
  EXPECT_FLOAT_EQ(p->influenceShoot, 1.1f);  // empty hands keep the last weapon's (the flare's)
}

TEST_F(SurvivorLife, WornItemsShowOnTheModelAndBareBootsOtherwise) {
  PlayerManager* p = s.AddSurvivor();
  s.Start();
  struct Holder {
    const char* tag;
    Names bare, worn;
  } holders[] = {
      {"Boots", {"boots01"}, {"Boots"}}, {"Hat", {}, {"Cap"}},     {"Armor", {}, {"Jacket"}},
      {"Mask", {}, {"GasMask"}},         {"Backpack", {}, {"BackPack 4_1"}},
  };
  for (const Holder& h : holders) EXPECT_EQ(Shown(*p, h.tag), h.bare) << h.tag;

  s.Wear(items::Boots, 4);
  s.Wear(items::Cap, 1);
  s.Wear(items::Jacket, 2);
  s.Wear(items::GasMask, 3);
  s.Wear(items::BackPack, 5);
  s.Dress();
  for (const Holder& h : holders) EXPECT_EQ(Shown(*p, h.tag), h.worn) << h.tag;

  s.ClearInventory();
  s.Dress();
  for (const Holder& h : holders) EXPECT_EQ(Shown(*p, h.tag), h.bare) << h.tag;
  EXPECT_EQ(p->currentWeapon, "hands");
  EXPECT_EQ(p->currentWeaponClass, "melee");
  EXPECT_FALSE(p->activeWeapon);
  EXPECT_EQ(p->currentWeaponID, 0);
  EXPECT_TRUE(Fist(*p)->activeSelf());
}

// The start: the view, then the game started, then Ready; the survivor hears nothing before its
// own listeners come, and all of them come before the raid's summary.
TEST_F(SurvivorLife, ReadyComesAfterTheViewAndBeforeTheSurvivorListens) {
  s.Wear(items::Pistol, 10);
  PlayerManager* p = s.AddSurvivor();
  s.w.Run().playerOnRaid = true;
  struct AtReady {
    bool started = false;
    std::string weapon, model;
    float walkSpeed = -1.0f;
    bool firing = true, locked = true;
  } at;
  int readies = 0;
  bool firingAtSummary = false, lockedAtSummary = false;
  s.w.Bus().AddListener<HeroEvent>(engine::Handle<engine::Object>(G::O), this, [&](const auto& e) {
    if (e->status == HeroEvent::Status::Ready) {
      ++readies;
      at.started = s.director->isGameStarted;
      at.weapon = p->currentWeapon;
      at.model = p->activeWeapon ? p->activeWeapon->name() : "";
      at.walkSpeed = p->playerController ? p->playerController->walkSpeed : -1.0f;
      s.Status("AttackDown");
      s.LevelUp();
      at.firing = p->isFiring;
      at.locked = p->isPlayerLocked;
    }
    if (e->status == HeroEvent::Status::RaidEnded) {
      s.Status("AttackDown");
      s.LevelUp();
      firingAtSummary = p->isFiring;
      lockedAtSummary = p->isPlayerLocked;
    }
  });
  s.Start();
  EXPECT_EQ(readies, 1);
  EXPECT_TRUE(at.started);
  EXPECT_EQ(at.weapon, "pistol");
  EXPECT_EQ(at.model, "Pistol");
  EXPECT_FLOAT_EQ(at.walkSpeed, s.Data().calcStuffStats(0, 0, 0, 0, 0).speed);
  EXPECT_FALSE(at.firing);
  EXPECT_FALSE(at.locked);
  EXPECT_TRUE(firingAtSummary);
  EXPECT_TRUE(lockedAtSummary);
  s.Frames(40);
  EXPECT_EQ(readies, 1);
}

TEST_F(SurvivorLife, ABusWithoutTheLevelUpEventStillTakesTheOtherListeners) {
  engine::GameObject& bus = s.w.Bus().gameObject();
  s.engine().Destroy(bus.GetComponent<LevelUpEventHost>());
  expectedProblems = 1;
  s.Frames(1, 0.01f);
  PlayerManager* p = s.AddSurvivor();
  s.Start();
  EXPECT_TRUE(log.Contains("PlayerMain: listening"));
  s.Status("AttackDown");
  EXPECT_TRUE(p->isFiring);
}

TEST_F(SurvivorLife, TheButtonDownAndUpAndTheRifleLoop) {
  PlayerManager* p = s.AddSurvivor();
  s.Start();
  s.Status("AttackDown");
  EXPECT_TRUE(p->isFiring);
  EXPECT_TRUE(p->animator->GetBool("isFiring"));
  s.audio->PlayLoopSound("assault-rifle-loop");
  ASSERT_TRUE(s.audio->loopSounds.count("assault-rifle-loop"));
  s.Status("attackup");  // the keys are compared exactly
  EXPECT_TRUE(p->isFiring);
  s.Status("AttackUp");
  EXPECT_FALSE(p->isFiring);
  EXPECT_FALSE(p->animator->GetBool("isFiring"));
  EXPECT_FALSE(s.audio->loopSounds.count("assault-rifle-loop"));
}

// The level-up effect: 5.5 s locked, neither cooldown running, nothing walked.
TEST_F(SurvivorLife, TheLevelUpLockHoldsTheTimersAndTheController) {
  PlayerManager* p = s.AddSurvivor(glm::vec3(2.0f, 0.0f, 3.0f));
  s.Start();
  p->rangedAttackTimer = 1.0f;
  p->rangedMoveTimer = 1.0f;
  s.LevelUp();
  EXPECT_TRUE(p->isPlayerLocked);
  EXPECT_TRUE(p->playerController->lockMovement);
  EXPECT_FALSE(p->playerController->enabled());
  std::vector<engine::GameObject*> effects;
  for (engine::GameObject* root : s.engine().sceneList().EnsureActiveScene().GetRootGameObjects())
    if (root->name() == "LevelUpEffect" && root != s.director->levelUpPrefab.Get()) effects.push_back(root);
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_TRUE(effects[0]->activeSelf());
  EXPECT_EQ(effects[0]->transform().position(), glm::vec3(2.0f, 0.0f, 3.0f));

  p->gameObject().transform().SetPosition(glm::vec3(40.0f, 0.0f, 3.0f));
  s.Frames(2);
  EXPECT_TRUE(p->animator->GetCurrentAnimatorStateInfo(0).IsName("Level Up"));
  s.Frames(19);  // 5.25 s
  EXPECT_TRUE(p->isPlayerLocked);
  EXPECT_FLOAT_EQ(p->rangedAttackTimer, 1.0f);
  EXPECT_FLOAT_EQ(p->rangedMoveTimer, 1.0f);
  EXPECT_FLOAT_EQ(p->distanceTravelled, 0.0f);
  s.Frames(2);  // 5.75 s
  EXPECT_FALSE(p->isPlayerLocked);
  EXPECT_FALSE(p->playerController->lockMovement);
  EXPECT_TRUE(p->playerController->enabled());
  EXPECT_LT(p->rangedAttackTimer, 1.0f);
  EXPECT_FLOAT_EQ(p->distanceTravelled, 38.0f);  // the lock's move counts once unlocked
}

// Who lifts a movement lock: the gun once its move timer is out, an equipment change, never
// during a search.
TEST_F(SurvivorLife, MovementLockRules) {
  struct Case {
    const char* name;
    int weapon;  // 0: bare hands
    bool examining;
    bool dress;  // an equipment change instead of frames
    bool released;
  } cases[] = {
      {"a gun, the move timer out", items::Pistol, false, false, true},
      {"bare hands: frames keep it", 0, false, false, false},
      {"a gun during a search", items::Pistol, true, false, false},
      {"an equipment change", 0, false, true, true},
      {"an equipment change during a search", items::Pistol, true, true, false},
  };
  PlayerManager* p = s.AddSurvivor();
  s.Start();
  engine::ThirdPersonController* controller = p->playerController.Get();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s.ClearInventory();
    if (c.weapon) s.Wear(c.weapon, 10);
    s.Data().currentWeaponSlot = 10;
    s.Dress();
    p->examiningBody = c.examining;
    p->rangedMoveTimer = 0.4f;
    controller->lockMovement = true;
    controller->SetEnabled(false);
    if (c.dress) {
      s.Dress();
    } else {
      s.Frames(1);  // 0.15 s left
      EXPECT_TRUE(controller->lockMovement);
      s.Frames(2);
    }
    EXPECT_EQ(!controller->lockMovement, c.released);
    EXPECT_EQ(controller->enabled(), c.released);
    p->examiningBody = false;
  }
}

// Boot wear is asked of the player state, which skips it (logging "SKIP WEAR") while a main
// window is open: with one open each request shows.
TEST_F(SurvivorLife, BootsWearEveryWalkAbove100Units) {
  s.AddWindows(true);
  PlayerManager* p = s.AddSurvivor();
  s.Start();
  struct Step {
    float x;
    float total;
    std::size_t wears;
  } steps[] = {{50.0f, 50.0f, 0}, {100.0f, 100.0f, 0}, {100.5f, 0.0f, 1}, {200.0f, 99.5f, 1},
               {200.5f, 100.0f, 1}, {201.0f, 0.0f, 2},  {201.0f, 0.0f, 2}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.x);
    p->gameObject().transform().SetPosition(glm::vec3(step.x, 0.0f, 0.0f));
    s.Frames(1);
    EXPECT_FLOAT_EQ(p->distanceTravelled, step.total);
    EXPECT_EQ(log.Count("SKIP WEAR"), step.wears);
  }
}

// Every 10 s from the delayed start on, in "Street" only: the mask wears; without one, and with
// no main window open, the survivor loses 10 as its own attacker.
TEST(SurvivorGas, EveryTenSecondsInTheStreetWithoutAMask) {
  struct Case {
    const char* name;
    const char* scene;
    bool mask;
    bool window;  // a "Windows" router: open or not
    bool windowOpen;
    float health;  // after the first check
  } cases[] = {
      {"the street", "Street", false, false, false, 90.0f},
      {"the street, windows closed", "Street", false, true, false, 90.0f},
      {"a mask", "Street", true, false, false, 100.0f},
      {"a main window open", "Street", false, true, true, 100.0f},
      {"another scene", "Base", false, false, false, 100.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::LogCapture log;
    SurvivorWorld s;
    s.Boot(c.scene);
    if (c.mask) s.Wear(items::GasMask, 3);
    if (c.window) s.AddWindows(c.windowOpen);
    PlayerManager* p = s.AddSurvivor();
    s.Start();  // 1.25 s
    s.w.Run().playerOnRaid = true;
    s.Frames(38);  // 10.75 s
    EXPECT_FLOAT_EQ(s.Data().health, 100.0f);
    s.Frames(5);  // 12 s
    EXPECT_FLOAT_EQ(s.Data().health, c.health);
    EXPECT_FLOAT_EQ(p->hp, c.health);
    const bool hurt = c.health < 100.0f;
    EXPECT_EQ(p->guyWhoShotMeLast.Get(), hurt ? &p->gameObject() : nullptr);
    EXPECT_EQ(log.Contains("SKIP WEAR"), c.windowOpen);  // the mask's wear, refused
    // Its own attacker: no hit sound, no raid tally.
    for (const std::string& clip : s.Played()) EXPECT_NE(clip, "get-hit-02");
    EXPECT_EQ(s.w.Run().raidWastedHP, 0);
    s.Frames(40);  // 22 s
    EXPECT_FLOAT_EQ(s.Data().health, 100.0f - 2.0f * (100.0f - c.health));
  }
}

TEST(SurvivorGas, ADeathDuringTheWaitGetsOneMoreCheck) {
  SurvivorWorld s;
  s.Boot("Street");
  PlayerManager* p = s.AddSurvivor();
  s.Start();
  s.Frames(43);  // 12 s: the first check
  ASSERT_FLOAT_EQ(s.Data().health, 90.0f);
  p->isActive = false;
  s.Frames(40);  // 22 s
  EXPECT_FLOAT_EQ(s.Data().health, 80.0f);
  s.Frames(80);  // 42 s: the routine has ended
  EXPECT_FLOAT_EQ(s.Data().health, 80.0f);
}

TEST(SurvivorGas, ARestoredBodyRaisesNoReadyAndBreathesNoGas) {
  SurvivorWorld s;
  s.Boot("Street");
  s.w.Progress().SetVariable("player_corpse_scene", std::string("Street"));
  s.w.Progress().SetVariable("player_corpse_position", std::string(R"({"pos":[4,0,6]})"));
  PlayerManager* p = s.AddSurvivor();
  s.Start();
  PlayerManager* body = nullptr;
  for (PlayerManager* m : s.engine().FindObjectsOfType<PlayerManager>())
    if (m->isDummy) body = m;
  ASSERT_TRUE(body);
  s.Frames(43);  // 12 s: the survivor's first check, the body's delayed start long past
  EXPECT_FLOAT_EQ(p->hp, 90.0f);
  EXPECT_FLOAT_EQ(body->hp, 100.0f);
  EXPECT_EQ(s.w.Count(HeroEvent::Status::Ready), 1);
  s.Frames(80);
  EXPECT_FLOAT_EQ(body->hp, 100.0f);
}

TEST_F(SurvivorLife, GoesToTheFirstBedOfTheCurrentBase) {
  struct Case {
    const char* name;
    double base;
    bool moved;
    glm::vec3 to;
  } cases[] = {
      {"base 2", 2.0, true, {7.0f, 0.0f, 3.0f}},
      {"a fraction is cut", 2.9, true, {7.0f, 0.0f, 3.0f}},
      {"base 1", 1.0, true, {1.0f, 0.0f, 1.0f}},
      {"no bed of base 3", 3.0, false, {}},
      {"beyond the int range", 1e12, false, {}},
  };
  s.AddWaypoint("Waypoint1", 5, 1, {1.0f, 0.0f, 1.0f});
  s.AddWaypoint("Waypoint2", 1, 2, {5.0f, 0.0f, 5.0f});  // not a bed
  s.AddWaypoint("Waypoint3", 5, 2, {7.0f, 0.0f, 3.0f});
  s.AddWaypoint("Waypoint4", 5, 2, {9.0f, 0.0f, 9.0f});
  s.AddWaypoint("Waypoint5", 5, 3, {2.0f, 0.0f, 2.0f})->SetTag("Untagged");  // no waypoint
  PlayerManager* p = s.AddSurvivor();
  s.Start();
  const glm::vec3 start(-4.0f, 0.0f, -4.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.Clear();
    p->gameObject().transform().SetPosition(start);
    s.w.Progress().SetVariable("current_base", c.base);
    s.Status("gotoBed");
    EXPECT_EQ(p->gameObject().transform().position(), c.moved ? c.to : start);
    EXPECT_EQ(log.Contains("NO SLEEPING PLACE"), !c.moved);
  }
}

TEST_F(SurvivorLife, FootstepsOneToNine) {
  PlayerManager* p = s.AddSurvivor();
  s.engine().random().Seed(7);
  std::set<std::string> heard;
  for (int i = 0; i < 300; ++i) p->FootstepNoise();
  for (const std::string& clip : s.Played()) heard.insert(clip);
  std::set<std::string> all;
  for (int i = 1; i <= 9; ++i) all.insert("footstep" + std::to_string(i));
  EXPECT_EQ(heard, all);
  EXPECT_EQ(s.Played().size(), 300u);
}

class FakeBar : public engine::Component, public IPlayerStatusBar {
 public:
  std::vector<float> shown;
  void setHP(float percent) override { shown.push_back(percent); }
};

TEST_F(SurvivorLife, TheHpBarIsFoundFirstAndFedAfter) {
  PlayerManager* p = s.AddSurvivor();
  p->dictHP = 90.0f;
  p->hp = 45.0f;
  p->UpdateBarHP();  // no bar anywhere: nothing
  EXPECT_FALSE(p->playerStatusGUI);
  engine::GameObject* gui = s.engine().CreateObject("GUI Layer");
  auto* bar = s.engine().CreateObject("Profile", gui)->AddComponent<FakeBar>();
  p->UpdateBarHP();  // found this time, nothing shown yet
  EXPECT_TRUE(bar->shown.empty());
  p->UpdateBarHP();
  p->hp = -5.0f;
  p->UpdateBarHP();
  p->dictHP = 0.0f;
  p->UpdateBarHP();
  EXPECT_EQ(bar->shown, (std::vector<float>{50.0f, 0.0f, 0.0f}));
  // A survivor made with the bar in place has it from its creation.
  PlayerManager* second = s.AddSurvivor();
  EXPECT_EQ(second->playerStatusGUI.Get(), bar);
}

TEST_F(SurvivorLife, DisableOldPlayerPutsANewSurvivorInItsPlace) {
  PlayerManager* old = s.AddSurvivor();
  s.Start();
  engine::Handle<engine::GameObject> oldRoot(old->gameObject().parent());
  old->DisableOldPlayer();
  EXPECT_FALSE(oldRoot);  // gone at once: it hears nothing more
  PlayerManager* fresh = s.director->playerManager.Get();
  ASSERT_TRUE(fresh);
  EXPECT_NE(fresh, old);
  EXPECT_EQ(s.director->playerInstanceMain.Get(), &fresh->gameObject());
  s.Frames(5);
  EXPECT_EQ(s.w.Count(HeroEvent::Status::Ready), 2);  // the new one's start
  s.Status("AttackDown");
  EXPECT_TRUE(fresh->isFiring);
}

TEST_F(SurvivorLife, DisableOldPlayerWithoutATemplateKeepsTheSurvivor) {
  PlayerManager* p = s.AddSurvivor();
  s.Start();
  s.director->player = nullptr;
  p->DisableOldPlayer();
  EXPECT_TRUE(log.Contains("OLD PLAYER KEPT"));
  EXPECT_TRUE(p->gameObject().activeInHierarchy());
}

}  // namespace
