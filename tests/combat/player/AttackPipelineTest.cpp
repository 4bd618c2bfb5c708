// The survivor's side of an attack: the turn to the nearest enemy, the weapon-class dispatch
// (swing, chest, throw, 360-degree strike, butt-stroke, shot, reload), the shot itself and the
// melee hit with its back-stab and chest rules, with the food and ammunition each costs.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "tests/support/combat/AttackWorld.hpp"

namespace {

using combat_test::AttackWorld;
using combat_test::CopyCounter;

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const glm::quat& q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

class Attacks : public ::testing::Test {
 protected:
  engine::LogCapture log;
  AttackWorld w;

  void SetUp() override {
    w.Boot();
    w.Settings().meleeFood = 2.0f;
    w.Settings().pistolFood = 3.0f;
    w.Settings().machineGunFood = 4.0f;
    w.Frames(11, 0.1f);  // the survivor's delayed start has shown its (empty) equipment
  }
  PlayerManager& P() { return *w.survivor; }
  float FoodSpent() const { return 100.0f - w.cw.pw.player->food; }
  // One gun attack with the cooldown run out, and the frames its shot needs.
  void GunAttack() {
    P().rangedAttackTimer = 0.0f;
    P().AttackManager();
    w.Frames(4, 0.1f);
  }
  static int Bullets() { return CopyCounter::Made("Bullet"); }
  std::vector<ExplodingProjectile*> Shots() { return w.engine().FindObjectsOfType<ExplodingProjectile>(); }
  std::string StateOf(CharacterManager* c) { return c->animator ? c->animator->currentStateName(0) : ""; }
};

// Clip size 10 and 30 bullets: the first attack reloads (29 left, 9 in the clip), nine shots
// follow, the next reload, and so on. Every bullet is a shot or a reload.
TEST_F(Attacks, AGunShootsUntilTheClipIsEmptyThenReloads) {
  struct Case {
    int bullets, clip;
    const char* start;  // the first attacks: S a shot, R a reload
    int shots, reloads;
  } cases[] = {
      {30, 10, "RSSSSSSSSSRSSSSSSSSSR", 27, 3},
      {25, 10, "SSSSSRSSSSSSSSSR", 23, 2},
      {10, 10, "RSSSSSSSSS", 9, 1},
      {1, 10, "S", 1, 0},
      {0, 10, "", 0, 0},
      {3, 0, "RRR", 0, 3},  // a clip size of 0 counts as 1: every bullet goes to a reload
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.bullets) + " bullets, clip " + std::to_string(c.clip));
    w.Frames(40, 0.1f);  // the last case's projectiles are gone
    w.Arm("rifle", 9, c.bullets, c.clip);
    w.cw.pw.player->foodMax = w.cw.pw.player->food = 1000.0f;
    w.Sent().Clear();
    engine::PlayedSounds::Get().Clear();
    CopyCounter::made.clear();
    const int useBefore = w.useWeapon;
    std::string pattern;
    for (int i = 0; i < 40; ++i) {
      const int made = Bullets();
      const int reloads = w.Sent().Count("clipChange");
      GunAttack();
      ASSERT_GE(w.Data().valueAmmo1, 0);
      if (Bullets() > made) pattern += 'S';
      if (w.Sent().Count("clipChange") > reloads) pattern += 'R';
    }
    EXPECT_EQ(pattern.substr(0, std::string(c.start).size()), c.start);
    EXPECT_EQ(Bullets(), c.shots);
    EXPECT_EQ(w.Sent().Count("clipChange"), c.reloads);
    EXPECT_EQ(w.Data().valueAmmo1, 0);
    EXPECT_FLOAT_EQ(1000.0f - w.cw.pw.player->food, 4.0f * static_cast<float>(c.shots));
    EXPECT_EQ(w.useWeapon - useBefore, c.shots);
    EXPECT_EQ(w.SoundCount("assault-rifle-single-shot"), c.shots);  // the button is not held
    EXPECT_EQ(w.SoundCount("reload"), c.reloads);
  }
}

TEST_F(Attacks, AReloadSpendsOneBulletAndWaitsForItsStateToEnd) {
  w.Arm("rifle", 9, 30, 10);
  engine::PlayedSounds::Get().Clear();
  P().AttackManager();
  w.Frames(1, 0.01f);
  EXPECT_EQ(w.State(1), "Rifle Reload");
  EXPECT_NEAR(P().rangedAttackTimer, 50.0f - 0.01f, 1e-4f);  // the frame step runs it down
  EXPECT_EQ(w.Data().valueAmmo1, 29);
  EXPECT_EQ(w.Data().getClipAmmo(), 9);
  EXPECT_EQ(w.Sent().Count("clipChange"), 1);
  EXPECT_EQ(w.Sounds(), std::vector<std::string>{"reload"});
  EXPECT_EQ(Bullets(), 0);
}

// Shots started closer together than their 0.2 s wait all saw the last cartridge; the later
// ones are dropped when they find the counter at 0.
TEST_F(Attacks, ShotsCloserThanTheirWaitNeverTakeTheCounterBelowZero) {
  for (float gap : {0.0f, 0.05f, 0.1f, 0.19f}) {
    SCOPED_TRACE(gap);
    w.Frames(40, 0.1f);
    w.Arm("pistol", 10, 1, 10);
    w.cw.pw.player->food = 100.0f;
    engine::PlayedSounds::Get().Clear();
    CopyCounter::made.clear();
    P().AttackManager();
    if (gap > 0.0f) w.Frames(1, gap);
    P().rangedAttackTimer = 0.0f;
    P().AttackManager();  // the counter still shows the one cartridge
    for (int i = 0; i < 6; ++i) {
      w.Frames(1, 0.1f);
      ASSERT_GE(w.Data().valueAmmo2, 0);
    }
    EXPECT_EQ(w.Data().valueAmmo2, 0);
    EXPECT_EQ(Bullets(), 1);
    EXPECT_FLOAT_EQ(FoodSpent(), 3.0f);
    EXPECT_EQ(w.SoundCount("pistol1-shooting"), 1);
  }
}

TEST_F(Attacks, AShotCarriesItsDamageAndFliesLevelStraightAhead) {
  w.Arm("pistol", 10, 5, 10);
  P().attackDamage = 12.0f;
  P().pistolFireDelay = 0.4f;
  P().moveAfterShotDelay = 0.8f;
  P().influenceShoot = 3.0f;
  P().AttackManager();
  EXPECT_FLOAT_EQ(P().rangedAttackTimer, 0.4f);
  EXPECT_FLOAT_EQ(P().rangedMoveTimer, 0.8f);
  EXPECT_EQ(w.useWeapon, 1);
  EXPECT_TRUE(Shots().empty());  // 0.2 s after the trigger
  w.Frames(3, 0.1f);
  EXPECT_EQ(w.State(1), "Pistol Powerful");
  std::vector<ExplodingProjectile*> shots = Shots();
  ASSERT_EQ(shots.size(), 1u);
  ExplodingProjectile* shot = shots[0];
  EXPECT_FLOAT_EQ(shot->damage, 12.0f);
  EXPECT_EQ(shot->whoShot.Get(), &P().gameObject());
  EXPECT_EQ(w.Data().valueAmmo2, 4);
  EXPECT_FLOAT_EQ(FoodSpent(), 3.0f);

  // The flash: a child of the weapon tagged "Muzzle", at the muzzle point moved 0.2 toward the
  // aim point 3 ahead of the survivor at the shot's height; the shot starts there.
  std::vector<engine::GameObject*> flashes = w.engine().FindGameObjectsWithTag("Muzzle");
  ASSERT_EQ(flashes.size(), 1u);
  EXPECT_EQ(flashes[0]->parent(), w.weapon);
  const glm::vec3 tip = w.muzzlePoint->transform().position();
  const glm::vec3 aim(0.0f, w.weapon->transform().position().y, 3.0f);
  const glm::vec3 expectedFlash = tip + glm::normalize(aim - tip) * 0.2f;
  const glm::vec3 flash = flashes[0]->transform().position();
  EXPECT_NEAR(glm::distance(flash, expectedFlash), 0.0f, 1e-3f);
  EXPECT_EQ(Bullets(), 1);
  EXPECT_EQ(CopyCounter::Made("Shell"), 1);
  EXPECT_EQ(CopyCounter::Made("Muzzle"), 1);
  // It flies 1.5 a frame along aim - weapon, level, whatever the frame time.
  const glm::vec3 flight = glm::normalize(aim - w.weapon->transform().position());
  const glm::vec3 start = shot->gameObject().transform().position();
  w.Frames(1, 0.02f);
  w.Frames(1, 0.3f);
  const glm::vec3 moved = shot->gameObject().transform().position() - start;
  EXPECT_NEAR(glm::distance(moved, flight * 3.0f), 0.0f, 1e-3f);
  EXPECT_FLOAT_EQ(moved.y, 0.0f);
}

// The shot's sound by weapon: the rifle's loop while the button is held, started once and
// stopped by a reload or an empty slot; a swing in progress silences the rifle.
TEST_F(Attacks, EachGunSoundsItsShot) {
  struct Case {
    const char* name;
    const char* weapon;
    bool held, strike, swinging;
    const char* sound;  // "" none
    bool loop;
  } cases[] = {
      {"pistol", "pistol", false, false, false, "pistol1-shooting", false},
      {"rifle, a tap", "rifle", false, false, false, "assault-rifle-single-shot", false},
      {"rifle, held", "rifle", true, false, false, "assault-rifle-loop", true},
      {"rifle, held, after a 360-degree strike", "rifle", true, true, false, "assault-rifle-single-shot", false},
      {"rifle, while swinging", "rifle", true, false, true, "", false},
      {"shotgun", "shotgun", false, false, false, "", false},
  };
  SimpleAudioManager& audio = *G::O->SimpleAudioManager;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    w.Arm(c.weapon, c.weapon == std::string("rifle") ? 9 : 10, 5, 10);
    P().isFiring = c.held;
    // Only the two attacks below: the frame step would repeat a held button's on its own.
    P().isPlayerLocked = true;
    engine::PlayedSounds::Get().Clear();
    for (int shot = 0; shot < 2; ++shot) {
      P().rangedAttackTimer = 0.0f;
      P().AttackManager();
      P().specialMelee360Attack = c.strike;
      P().isAttacking = c.swinging;
      w.Frames(4, 0.1f);
    }
    EXPECT_EQ(w.Data().getTotalAmmo(), 3);
    const std::string sound = c.sound;
    EXPECT_EQ(w.SoundCount(sound), sound.empty() ? 0 : c.loop ? 1 : 2);
    EXPECT_EQ(w.Sounds().size(), sound.empty() ? 0u : c.loop ? 1u : 2u);
    EXPECT_EQ(audio.loopSounds.count("assault-rifle-loop") == 1, c.loop);
    // The empty slot stops the loop.
    w.Arm(c.weapon, c.weapon == std::string("rifle") ? 9 : 10, 0, 10);
    P().isAttacking = false;
    P().specialMelee360Attack = false;
    P().rangedAttackTimer = 0.0f;
    P().AttackManager();
    EXPECT_EQ(audio.loopSounds.count("assault-rifle-loop"), 0u);
    P().isPlayerLocked = false;
    P().isFiring = false;
    w.Frames(40, 0.1f);
  }
}

// The aim point on the weapon itself: the shot and its flash stay where they are, facing as
// they did, instead of taking a NaN from a normalised zero vector.
TEST_F(Attacks, AnAimPointOnTheMuzzleKeepsTheFacing) {
  w.weapon->transform().SetLocalPosition(glm::vec3(0.0f, 1.0f, 3.0f));
  w.muzzlePoint->transform().SetLocalPosition(glm::vec3(0.0f));
  w.Arm("pistol", 10, 5, 10);
  P().AttackManager();
  w.Frames(3, 0.1f);
  std::vector<ExplodingProjectile*> shots = Shots();
  ASSERT_EQ(shots.size(), 1u);
  engine::Handle<engine::GameObject> shot(&shots[0]->gameObject());
  std::vector<engine::GameObject*> flashes = w.engine().FindGameObjectsWithTag("Muzzle");
  ASSERT_EQ(flashes.size(), 1u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(Finite(flashes[0]->transform().position()));
    EXPECT_TRUE(Finite(shot->transform().position()));
    EXPECT_TRUE(Finite(shot->transform().rotation()));
    EXPECT_NEAR(glm::distance(shot->transform().position(), glm::vec3(0.0f, 1.0f, 3.0f)), 0.0f, 1e-4f);
    w.Frames(1, 0.1f);
  }
  w.Frames(30, 0.1f);
  EXPECT_FALSE(shot);  // its lifetime still ends it
}

TEST_F(Attacks, MissingShotPartsStopTheAttack) {
  struct Case {
    const char* name;
    bool bullet, weapon;
    float cooldown;
    int ammo;
  } cases[] = {
      {"no projectile template: no cooldown, no shot", false, true, 0.0f, 5},
      {"no weapon model: stopped before the ammunition", true, false, 0.0f, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Handle<engine::GameObject> bullet = P().bulletPrefab;
    engine::Handle<engine::GameObject> weapon = P().activeWeapon;
    w.Arm("pistol", 10, 5, 10);
    if (!c.bullet) P().bulletPrefab = nullptr;
    if (!c.weapon) P().activeWeapon = nullptr;
    CopyCounter::made.clear();
    P().rangedAttackTimer = 0.0f;
    P().AttackManager();
    w.Frames(5, 0.1f);
    EXPECT_EQ(Bullets(), 0);
    EXPECT_FLOAT_EQ(P().rangedAttackTimer, c.cooldown);
    EXPECT_EQ(w.Data().valueAmmo2, c.ammo);
    P().bulletPrefab = bullet;
    P().activeWeapon = weapon;
  }
}

// Three objects tagged "Enemy" within 1.5 (the dead too, 1.5 itself included) turn a gun
// attack into the 360-degree strike, which strikes every active enemy in reach.
TEST_F(Attacks, ThreeEnemiesCloseByTurnAGunAttackIntoThe360Strike) {
  struct Case {
    float third;  // distance of the third object to the right
    bool strike;
  } cases[] = {{1.5f, true}, {1.51f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.third);
    std::vector<CharacterManager*> enemies{w.AddEnemy("A", {0, 0, 1.0f}), w.AddEnemy("B", {-1.0f, 0, 0}),
                                           w.AddEnemy("C", {c.third, 0, 0})};
    enemies[1]->isActive = false;
    for (CharacterManager* e : enemies) e->hp = 100.0f;
    // Off the "Enemy" layer: no butt-stroke hides the outcome.
    for (CharacterManager* e : enemies) e->gameObject().SetLayer(0);
    w.Arm("pistol", 10, 5, 10);
    w.cw.pw.player->food = 100.0f;
    P().rangedAttackTimer = 0.0f;
    P().meleeAttackDamage = 10.0f;
    P().AttackManager();
    EXPECT_EQ(P().specialMelee360Attack, c.strike);
    if (c.strike) {
      w.Frames(1, 0.01f);
      EXPECT_EQ(w.State(), "Hit360");
      EXPECT_TRUE(P().isAttacking);
      EXPECT_NEAR(P().rangedAttackTimer, 10.0f - 0.01f, 1e-4f);  // less the frame
      P().MeleeAttackDamage();
      EXPECT_FALSE(P().specialMelee360Attack);
      EXPECT_FLOAT_EQ(enemies[0]->hp, 90.0f);
      EXPECT_FLOAT_EQ(enemies[1]->hp, 100.0f);  // down already
      EXPECT_FLOAT_EQ(enemies[2]->hp, 90.0f);   // beside the survivor, not in front
      EXPECT_FLOAT_EQ(FoodSpent(), 2.0f * 2.0f);
      EXPECT_EQ(w.enemyHP.size(), 2u);
      P().MeleeAttackEnded();
    } else {
      EXPECT_FALSE(P().isAttacking);
    }
    for (CharacterManager* e : enemies) w.engine().Destroy(&e->gameObject());
    w.Frames(30, 0.1f);
    w.enemyHP.clear();
  }
}

TEST_F(Attacks, AnEnemyOnTheRaysTurnsAGunAttackIntoAButtStroke) {
  struct Case {
    const char* name;
    glm::vec3 at;
    int layer;
    bool stroke;
  } cases[] = {
      {"ahead", {0, 0, 1.2f}, 9, true},
      {"ahead, off the Enemy layer", {0, 0, 1.2f}, 0, false},
      {"too far", {0, 0, 2.0f}, 9, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CharacterManager* e = w.AddEnemy("E", c.at);
    e->gameObject().SetLayer(c.layer);
    w.Frames(1, 0.1f);
    w.Arm("pistol", 10, 5, 10);
    CopyCounter::made.clear();
    P().rangedAttackTimer = 0.0f;
    P().AttackManager();
    EXPECT_EQ(P().isCollidedWithEnemy, c.stroke);
    w.Frames(4, 0.1f);
    if (c.stroke) {
      EXPECT_TRUE(w.State() == "Rifle Melee1" || w.State() == "Rifle Melee2") << w.State();
      EXPECT_TRUE(P().isAttacking);
      EXPECT_EQ(Bullets(), 0);
      EXPECT_EQ(w.Data().valueAmmo2, 5);
      P().MeleeAttackEnded();
    } else {
      EXPECT_EQ(w.Data().valueAmmo2, 4);  // shot
    }
    w.engine().Destroy(&e->gameObject());
    w.Frames(30, 0.1f);
  }
}

// The hit frame: only an active enemy strictly within reach and in front (forward . offset
// above 0.5) is struck; a swing at nobody still costs food.
TEST_F(Attacks, ASwingStrikesTheNearestActiveEnemyStrictlyInReachAndInFront) {
  const float reach = P().attackDistance + P().attackDistanceOffset;
  struct Case {
    const char* name;
    glm::vec3 at;
    bool active;
    bool struck;
  } cases[] = {
      {"just inside the reach", {0, 0, reach - 0.01f}, true, true},
      {"at the reach", {0, 0, reach}, true, false},
      {"nearer than 0.5", {0, 0, 0.5f}, true, false},
      {"just past 0.5", {0, 0, 0.51f}, true, true},
      {"behind", {0, 0, -1.0f}, true, false},
      {"down", {0, 0, 1.0f}, false, false},
  };
  w.Arm("hands");
  P().meleeAttackDamage = 10.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CharacterManager* e = w.AddEnemy("E", c.at);
    e->isActive = c.active;
    w.cw.pw.player->food = 100.0f;
    engine::PlayedSounds::Get().Clear();
    P().enemyToAttack = nullptr;
    P().MeleeAttackDamage();
    EXPECT_FLOAT_EQ(e->hp, c.struck ? 90.0f : 100.0f);
    EXPECT_FLOAT_EQ(FoodSpent(), 2.0f);
    EXPECT_EQ(P().enemyToAttack.Get(), c.struck ? &e->gameObject() : nullptr);
    EXPECT_EQ(e->actionType == "attackEnemy", c.struck);
    EXPECT_EQ(e->guyWhoShotMeLast.Get(), c.struck ? &P().gameObject() : nullptr);
    const std::vector<std::string> sounds = w.Sounds();
    EXPECT_EQ(sounds.size(), c.struck ? 1u : 0u);
    if (c.struck) { EXPECT_EQ(sounds[0].substr(0, 5), "punch"); }
    w.engine().Destroy(&e->gameObject());
    w.Frames(1, 0.01f);
  }
}

// A blow at a back facing away (normalised offset . its forward above 0.8) counts 1.3 for the
// whole swing, also when it lands on a nearer enemy facing the survivor.
TEST_F(Attacks, ABackStabCounts1Point3ForTheWholeSwing) {
  struct Case {
    const char* name;
    float nearFacing;  // degrees; 180 faces the survivor
    bool farBehind;    // a second enemy further ahead, facing away
    float hp;
    const char* reaction;
  } cases[] = {
      {"one enemy facing away", 0.0f, false, 87.0f, "Rifle Back Hit"},
      // The reaction looks behind at any back value above 0, the factor only above 0.8.
      {"one enemy turned a little away", 80.0f, false, 90.0f, "Rifle Back Hit"},
      {"one enemy turned a little toward", 100.0f, false, 90.0f, "Rifle Hit"},
      {"one enemy facing the survivor", 180.0f, false, 90.0f, "Rifle Hit"},
      {"the nearer faces the survivor, the farther away", 180.0f, true, 87.0f, "Rifle Hit"},
  };
  w.Arm("knife");
  P().meleeAttackDamage = 10.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CharacterManager* nearer = w.AddEnemy("Near", {0, 0, 0.8f}, c.nearFacing);
    CharacterManager* farther = c.farBehind ? w.AddEnemy("Far", {0, 0, 1.4f}, 0.0f) : nullptr;
    engine::PlayedSounds::Get().Clear();
    P().MeleeAttackDamage();
    w.Frames(1, 0.01f);
    EXPECT_NEAR(nearer->hp, c.hp, 1e-4f);
    if (farther) { EXPECT_FLOAT_EQ(farther->hp, 100.0f); }
    EXPECT_EQ(StateOf(nearer), c.reaction);
    EXPECT_EQ(w.Sounds(), std::vector<std::string>{"knife"});
    ASSERT_FALSE(w.enemyHP.empty());
    EXPECT_NEAR(w.enemyHP.back()->hpPerc, c.hp, 1e-3f);
    EXPECT_FALSE(w.enemyHP.back()->isCharacterID);
    w.engine().Destroy(&nearer->gameObject());
    if (farther) w.engine().Destroy(&farther->gameObject());
    w.Frames(1, 0.01f);
  }
}

// A chest takes the blow only from a weapon on its list; otherwise 0 damage and the toast of
// the first listed tool, and with no list nothing to name: one log line instead.
TEST_F(Attacks, AChestTakesTheBlowOnlyFromAListedTool) {
  struct Case {
    const char* name;
    std::vector<int> tools;
    float hp;
    int toasts;
    int logLines;
  } cases[] = {
      {"no list", {}, 100.0f, 0, 1},
      {"another tool", {1}, 100.0f, 1, 0},
      {"the axe opens it", {1, 45}, 90.0f, 0, 0},
  };
  w.Arm("axe");
  P().currentWeaponID = 45;
  P().meleeAttackDamage = 10.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CharacterManager* chest = w.AddEnemy("Chest", {0, 0, 1.0f});
    chest->isChest = true;
    chest->itemsWhichOpenChest = c.tools;
    w.Sent().Clear();
    w.cw.pw.player->food = 100.0f;
    w.cw.pw.player->lastItemNotify = 0;
    log.Clear();
    P().MeleeAttackDamage();
    EXPECT_FLOAT_EQ(chest->hp, c.hp);
    ASSERT_EQ(w.Sent().toasts.size(), static_cast<std::size_t>(c.toasts));
    if (c.toasts) { EXPECT_EQ(w.Sent().toasts[0]->image, "Equipment/Knife"); }
    EXPECT_EQ(log.Count("CHEST OPENS WITH NO TOOL"), static_cast<std::size_t>(c.logLines));
    EXPECT_FLOAT_EQ(FoodSpent(), 2.0f);
    ASSERT_FALSE(w.enemyHP.empty());
    EXPECT_TRUE(w.enemyHP.back()->isCharacterID);
    EXPECT_NE(chest->actionType, "attackEnemy");
    w.engine().Destroy(&chest->gameObject());
    w.Frames(1, 0.01f);
  }
}

// A melee attack on a chest plays "Chest" and sets no cooldown, so the held button hits again
// each frame; the end of a swing frees the survivor.
TEST_F(Attacks, MeleeDispatchSwingsOrHitsTheChest) {
  w.Arm("axe");
  CharacterManager* chest = w.AddEnemy("Chest", {0, 0, 1.0f});
  chest->isChest = true;
  P().enemyToAttack = &chest->gameObject();
  auto* controller = P().playerController.Get();
  for (int i = 0; i < 2; ++i) {
    P().AttackManager();
    w.Frames(1, 0.05f);
    EXPECT_EQ(w.State(), "Chest");
    EXPECT_FLOAT_EQ(P().rangedAttackTimer, 0.0f);
    EXPECT_TRUE(controller->lockMovement);
    EXPECT_FALSE(controller->enabled());
  }
  P().enemyToAttack = nullptr;
  P().AttackManager();
  w.Frames(1, 0.05f);
  EXPECT_EQ(w.State(), "Axe");
  EXPECT_NEAR(P().rangedAttackTimer, 10.0f - 0.05f, 1e-4f);  // less the frame
  EXPECT_TRUE(P().isAttacking);
  P().rangedMoveTimer = 3.0f;
  P().MeleeAttackEnded();
  EXPECT_FALSE(controller->lockMovement);
  EXPECT_TRUE(controller->enabled());
  EXPECT_FALSE(P().isAttacking);
  EXPECT_FLOAT_EQ(P().rangedAttackTimer, 0.0f);
  EXPECT_FLOAT_EQ(P().rangedMoveTimer, 0.0f);

  w.Arm("grenade", 12, 3, 1);
  P().AttackManager();
  w.Frames(1, 0.05f);
  EXPECT_EQ(w.State(), "Throwing");
  EXPECT_NEAR(P().rangedAttackTimer, 99.0f - 0.05f, 1e-4f);
  EXPECT_NEAR(P().rangedMoveTimer, 99.0f - 0.05f, 1e-4f);
  EXPECT_TRUE(controller->lockMovement);
}

// The turn: one step a frame of at most rotateSpeed x frame time, finished on a step under 1
// degree; the attack comes in the frame after. A target on the spot or straight above keeps
// the facing.
TEST_F(Attacks, TheTurnEndsOnAStepUnderOneDegreeThenAttacks) {
  struct Case {
    const char* name;
    glm::vec3 at;
    int frames;  // until AttackManager has run
    glm::vec3 facing;
  } cases[] = {
      {"a quarter turn right", {1.5f, 0, 0}, 6, {1, 0, 0}},
      {"straight ahead", {0, 0, 1.5f}, 1, {0, 0, 1}},
      {"straight above", {0, 1.0f, 0}, 1, {0, 0, 1}},
  };
  w.Arm("hands");
  P().rotateSpeed = 200.0f;  // 20 degrees a 0.1 s frame
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CharacterManager* e = w.AddEnemy("E", c.at);
    P().gameObject().transform().SetRotation(glm::quat(1, 0, 0, 0));
    P().isAttacking = false;
    P().rangedAttackTimer = 0.0f;
    w.Frames(1, 0.1f);
    P().Attack();
    EXPECT_TRUE(P().isAttacking);
    EXPECT_EQ(P().enemyToAttack.Get(), &e->gameObject());
    int frames = 0;
    while (P().rangedAttackTimer == 0.0f && frames < 20) {
      w.Frames(1, 0.1f);
      ++frames;
      ASSERT_TRUE(Finite(P().gameObject().transform().rotation()));
    }
    EXPECT_EQ(frames, c.frames);
    const glm::vec3 facing = P().gameObject().transform().rotation() * engine::kForward;
    EXPECT_NEAR(glm::distance(facing, c.facing), 0.0f, 1e-4f);
    P().MeleeAttackEnded();
    w.engine().Destroy(&e->gameObject());
    w.Frames(1, 0.01f);
  }
}

// Animals are targets of a ranged weapon only and keep their tag; a wall on the line rejects
// a target, a friend does not; the reach is strict.
TEST_F(Attacks, TheRangedSearchTakesAnimalsAndNeedsAFreeLine) {
  struct Case {
    const char* name;
    const char* weapon;
    const char* tag;
    float distance;
    int obstacleLayer;  // -1 none
    bool chosen;
  } cases[] = {
      {"an animal, ranged", "rifle", "Animal", 3.0f, -1, true},
      {"an animal, melee", "hands", "Animal", 1.0f, -1, false},
      {"an enemy behind a wall", "rifle", "Enemy", 3.0f, 0, false},
      {"an enemy behind a friend", "rifle", "Enemy", 3.0f, 10, true},
      {"an enemy at the weapon's reach", "rifle", "Enemy", 5.0f, -1, false},
      {"an enemy just inside it", "rifle", "Enemy", 4.99f, -1, true},
  };
  P().weaponAttackDistance = 5.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    w.Arm(c.weapon, std::string(c.weapon) == "rifle" ? 9 : 11, 5, 10);
    CharacterManager* e = w.AddEnemy("E", {0, 0, c.distance}, 180.0f, c.tag);
    engine::GameObject* obstacle = nullptr;
    if (c.obstacleLayer >= 0) {
      obstacle = w.engine().CreateObject("Obstacle");
      obstacle->SetLayer(c.obstacleLayer);
      obstacle->transform().SetPosition({0, 1.0f, 1.5f});
      obstacle->AddComponent<engine::BoxCollider>()->size = glm::vec3(3.0f, 3.0f, 0.2f);
    }
    w.Frames(1, 0.1f);
    P().gameObject().transform().SetRotation(glm::quat(1, 0, 0, 0));
    P().isAttacking = false;
    P().rangedAttackTimer = 0.0f;
    P().Attack();
    EXPECT_EQ(P().enemyToAttack.Get(), c.chosen ? &e->gameObject() : nullptr);
    EXPECT_EQ(e->gameObject().tag(), c.tag);
    w.Frames(40, 0.1f);
    P().MeleeAttackEnded();
    w.engine().Destroy(&e->gameObject());
    if (obstacle) w.engine().Destroy(obstacle);
    w.Frames(1, 0.01f);
  }
}

// Seeded random gun fights: attacks at random moments with random frame times, clips and
// bullets. Every frame no counter is below 0; every spent bullet is a shot or a reload; the
// food spent is the shots' cost.
TEST_F(Attacks, RandomGunAttacksKeepTheAmmunitionAndFoodBooks) {
  for (int seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    engine::Random rng(static_cast<std::uint32_t>(seed));
    w.Frames(40, 0.1f);
    const bool rifle = rng.Range(0, 2) == 0;
    const int bullets = rng.Range(0, 41);
    w.Arm(rifle ? "rifle" : "pistol", rifle ? 9 : 10, bullets, rng.Range(0, 13));
    P().pistolFireDelay = rng.Range(0.0f, 0.5f);
    PlayerData& d = w.Data();
    d.foodMax = d.food = 10000.0f;
    CopyCounter::made.clear();
    w.Sent().Clear();
    const int& counter = rifle ? d.valueAmmo1 : d.valueAmmo2;
    for (int step = 0; step < 200; ++step) {
      if (rng.Range(0, 3) == 0) {
        if (rng.Range(0, 2) == 0) P().rangedAttackTimer = 0.0f;  // the cooldown ran out, or was cut short
        if (P().rangedAttackTimer <= 0.0f) P().AttackManager();
      }
      w.Frames(1, rng.Range(0.01f, 0.3f));
      ASSERT_GE(counter, 0);
      // A shot spends its bullet as its projectile is made; one still waiting has spent none.
      ASSERT_EQ(Bullets() + w.Sent().Count("clipChange"), bullets - counter);
    }
    w.Frames(10, 0.1f);
    const int shots = Bullets();
    EXPECT_EQ(shots + w.Sent().Count("clipChange"), bullets - counter);
    EXPECT_FLOAT_EQ(10000.0f - d.food, static_cast<float>(shots) * (rifle ? 4.0f : 3.0f));
  }
}

}  // namespace

namespace {

// With the sample animator's clip events: a press with bare hands turns, swings "Hook", hits in
// its hit frame and frees the survivor at its end.
TEST(AttackClips, ASwingHitsInItsHitFrameAndEndsWithItsClip) {
  AttackWorld w;
  w.withClipEvents = true;
  w.Boot();
  w.Frames(1, 0.1f);
  PlayerManager& p = *w.survivor;
  w.Arm("hands");
  p.meleeAttackDamage = 10.0f;
  CharacterManager* e = w.AddEnemy("E", {0, 0, 1.0f});
  p.Attack();
  w.Frames(2, 0.05f);
  EXPECT_EQ(w.State(), "Hook");
  EXPECT_TRUE(p.isAttacking);
  EXPECT_FALSE(p.playerController->enabled());
  int frames = 0;
  while (e->hp == 100.0f && frames < 40) {
    w.Frames(1, 0.05f);
    ++frames;
  }
  EXPECT_FLOAT_EQ(e->hp, 90.0f);
  EXPECT_EQ(e->actionType, "attackEnemy");
  w.Frames(20, 0.05f);
  EXPECT_FALSE(p.isAttacking);
  EXPECT_FLOAT_EQ(p.rangedAttackTimer, 0.0f);
  EXPECT_TRUE(p.playerController->enabled());
  EXPECT_FLOAT_EQ(e->hp, 90.0f);  // one hit per swing
  EXPECT_FLOAT_EQ(100.0f - w.Data().food, 1.0f);
}

}  // namespace
