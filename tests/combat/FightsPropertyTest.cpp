// Seeded random fights: the survivor with random weapons and ammunition against hostiles of both
// kinds, beside a friendly rifleman, an animal and a chest, driven by random taps, holds, swaps,
// equipment refreshes, moves and waits in stepped frames. Every frame: no ammunition counter
// below 0; bullets spent are shots plus reloads; every drop of hit points is a sum of the
// fighters' damages times their factors; food follows the cost of each action; one Killer per
// hostile death and the run's experience their sum; no transform holds a NaN or an infinity.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "combat/characters/HitRules.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "foundation/global/Variables.hpp"
#include "tests/support/combat/AttackWorld.hpp"
#include "tests/support/combat/FightWorld.hpp"

namespace {

using combat_test::AttackWorld;
using combat_test::CopyCounter;
using combat_test::FightWorld;
namespace items = combat_test::items;

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const glm::quat& q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }
// The first object under `go` (itself included) with a non-finite transform; null when none.
// Finite local parts make a finite world transform, and reading them costs no walk to the root.
const engine::GameObject* NonFinite(const engine::GameObject& go) {
  const engine::Transform& t = go.transform();
  if (!Finite(t.localPosition()) || !Finite(t.localRotation()) || !Finite(t.localScale())) return &go;
  for (std::size_t i = 0; i < go.childCount(); ++i)
    if (const engine::GameObject* bad = NonFinite(*go.GetChild(i))) return bad;
  return nullptr;
}

// A damage one hit can do; `melee` marks the survivor's swing.
struct Damage {
  float amount;
  bool melee;
};

// Whether `drop` is the sum of at most `hits` damages of `list` (repeats allowed), with at least
// `melee` of them the survivor's swing.
bool SumOfDamages(float drop, const std::vector<Damage>& list, int hits, int melee, std::size_t from = 0) {
  constexpr float kTolerance = 2e-3f;
  if (std::fabs(drop) <= kTolerance && melee <= 0) return true;
  if (drop < -kTolerance || hits == 0) return false;
  for (std::size_t i = from; i < list.size(); ++i)
    if (list[i].amount <= drop + kTolerance &&
        SumOfDamages(drop - list[i].amount, list, hits - 1, melee - (list[i].melee ? 1 : 0), i))
      return true;
  return false;
}

void AddDamage(std::vector<Damage>& list, float amount, bool melee) {
  if (!(amount > 0.0f)) return;  // a zero hit drops nothing
  for (const Damage& d : list)
    if (std::fabs(d.amount - amount) < 1e-5f && d.melee == melee) return;
  list.push_back({amount, melee});
}

class Fight {
 public:
  explicit Fight(std::uint64_t seed) : random(seed) {}

  void Run() {
    Setup();
    while (frame < kFrames && !::testing::Test::HasFatalFailure()) Act();
    EXPECT_GT(CopyCounter::Made("Bullet") + w.swings + w.throws, 0) << "the survivor did fight";
  }

 private:
  static constexpr int kFrames = 320;
  engine::LogCapture log;  // the fights' log lines stay out of the test's output
  FightWorld w;
  engine::Random random;
  int frame = 0;
  // Per weapon slot 9, 10, 12: bullets at the start, shots and reloads made on it.
  std::map<int, int> bulletsAtStart, shotsOn, reloadsOn;
  int reloadsSeen = 0;
  int pistolShots = 0, rifleShots = 0, searchPresses = 0;
  std::size_t swingsSeen = 0;
  std::vector<Damage> damages;  // every damage seen so far; projectiles in flight carry old ones

  PlayerData& Data() { return w.Data(); }
  int Bullets(int slot) { return slot == 9 ? Data().valueAmmo1 : slot == 10 ? Data().valueAmmo2 : Data().valueAmmo3; }
  int Reloads() { return w.s.w.pw.sent.Count("clipChange"); }
  float Between(float lo, float hi) { return random.Range(lo, hi); }
  glm::vec3 Around(float lo, float hi) {
    const float angle = Between(0.0f, 6.2831853f), d = Between(lo, hi);
    return w.survivor->gameObject().transform().position() + glm::vec3(std::sin(angle) * d, 0.0f, std::cos(angle) * d);
  }

  void Setup() {
    const int slot11 = std::vector<int>{0, items::Knife, items::Axe}[static_cast<std::size_t>(random.Range(0, 3))];
    const int slot10 = random.Range(0, 2) ? items::Pistol : items::Shotgun;
    const int slot12 = random.Range(0, 2) ? items::Stone : items::Grenade;
    std::vector<std::pair<int, int>> rows;
    if (random.Range(0, 4)) rows.push_back({items::Rifle, 9});
    if (random.Range(0, 4)) rows.push_back({slot10, 10});
    if (slot11) rows.push_back({slot11, 11});
    if (random.Range(0, 3)) rows.push_back({slot12, 12});
    const int slots[] = {9, 10, 11, 12};
    const int slot = slots[random.Range(0, 4)];
    const int clip = random.Range(0, 6) == 0 ? 0 : random.Range(1, 13);
    w.Boot(rows, slot, random.Range(0, 41), random.Range(0, 41), random.Range(0, 6), clip);
    w.engine().random().Seed(random.Range(0, 1 << 30));

    // The chest first: a sweep reaches it before the fighters behind it.
    const std::vector<int> tools = random.Range(0, 2) ? std::vector<int>{items::Axe} : std::vector<int>{};
    w.Chest("Chest", Around(0.6f, 2.0f), tools, Between(20.0f, 60.0f));
    w.Add("Biter", 2, Around(0.6f, 5.0f), 1, Between(25.0f, 70.0f), 11, 0.7f);
    w.Add("Clubber", 2, Around(0.6f, 5.0f), 2, Between(25.0f, 70.0f), 13, 1.1f);
    w.Add("Gunman", 2, Around(1.0f, 7.0f), 3, Between(25.0f, 70.0f), 17, 0.9f);
    w.Add("Rifleman", 2, Around(1.0f, 7.0f), 4, Between(25.0f, 70.0f), 19, 1.3f);
    w.Add("Friend", 1, Around(1.0f, 7.0f), 4, Between(25.0f, 70.0f), 0, 1.7f);
    w.Add("Boar", 3, Around(1.0f, 7.0f), 0, Between(15.0f, 40.0f), 5, 0.5f);
    w.Frames(1, 0.02f);  // the characters start

    for (int slot : {9, 10, 12}) bulletsAtStart[slot] = Bullets(slot);
    reloadsSeen = Reloads();
    CopyCounter::made.clear();
    Gather();
  }

  // The damages on the field now: the survivor's swing (whole, back-stab) and shot or throw,
  // each character's hit, whole or from behind.
  void Gather() {
    const float back = HitRules::kBackStabFactor;
    AddDamage(damages, w.survivor->meleeAttackDamage, true);
    AddDamage(damages, w.survivor->meleeAttackDamage * back, true);
    AddDamage(damages, w.survivor->attackDamage, false);
    for (CharacterManager* c : w.crowd) {
      AddDamage(damages, c->attackDamage, false);
      AddDamage(damages, c->attackDamage * back, false);
    }
  }

  void Act() {
    switch (random.Range(0, 14)) {
      case 0: Data().switchWeapon(); break;  // the swap button's call; the view follows 0.2 s later
      case 1: w.s.Dress(); break;
      case 2:
      case 3: {
        // Someone steps close: mostly within a swing's reach ahead, at times anywhere around.
        CharacterManager* c = w.crowd[static_cast<std::size_t>(random.Range(0, static_cast<int>(w.crowd.size())))];
        const engine::Transform& body = w.survivor->gameObject().transform();
        const float turn = glm::radians(Between(-40.0f, 40.0f));
        const glm::vec3 ahead = glm::angleAxis(turn, engine::kUp) * (body.rotation() * engine::kForward);
        const glm::vec3 at = random.Range(0, 3) ? body.position() + ahead * Between(0.6f, 1.6f) : Around(0.3f, 6.0f);
        c->gameObject().transform().Teleport(at, glm::angleAxis(glm::radians(Between(0.0f, 360.0f)), engine::kUp));
        break;
      }
      case 4: {
        engine::Transform& t = w.survivor->gameObject().transform();
        t.Teleport(glm::vec3(Between(-4.0f, 4.0f), 0.0f, Between(-4.0f, 4.0f)),
                   glm::angleAxis(glm::radians(Between(0.0f, 360.0f)), engine::kUp));
        break;
      }
      case 5:
      case 6:
      case 7: w.button->Attack(); break;  // a tap: the button's click
      case 8:
      case 9:
      case 10: {
        w.Down();
        Frames(random.Range(1, 61));
        w.Up();
        break;
      }
      case 11: {
        w.SearchMode(true);
        w.Down();
        ++searchPresses;
        w.Up();
        w.SearchMode(false);
        break;
      }
      default: Frames(random.Range(1, 11)); break;
    }
    Frames(1);
  }

  void Frames(int n) {
    for (int i = 0; i < n && frame < kFrames && !::testing::Test::HasFatalFailure(); ++i) Step(Between(0.005f, 0.05f));
  }

  void Step(float dt) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    std::vector<float> hpBefore;
    for (CharacterManager* c : w.crowd) hpBefore.push_back(c->hp);
    const float survivorBefore = w.survivor->hp;
    const int dressingBefore = w.s.w.pw.sent.dressing;
    const int madeBefore = CopyCounter::Made("Bullet");
    Gather();
    w.Frames(1, dt);
    ++frame;
    Gather();

    // Slots change between frames only (a swap's delayed view changes the weapon, not the slot).
    const int made = CopyCounter::Made("Bullet") - madeBefore;
    (w.survivor->currentWeaponType == 4 ? rifleShots : pistolShots) += made;
    shotsOn[Data().currentWeaponSlot] += made;
    reloadsOn[Data().currentWeaponSlot] += Reloads() - reloadsSeen;
    reloadsSeen = Reloads();

    for (int slot : {9, 10, 12}) {
      ASSERT_GE(Bullets(slot), 0) << "slot " << slot;
      ASSERT_EQ(bulletsAtStart[slot] - Bullets(slot), shotsOn[slot] + reloadsOn[slot]) << "bullets spent on slot " << slot;
    }
    ASSERT_EQ(shotsOn[11] + reloadsOn[11], 0) << "the melee slot has no bullets";

    // The survivor's swings this frame: each non-chest target it struck lost a swing's damage.
    std::vector<int> struck(w.crowd.size(), 0);
    for (; swingsSeen < w.swingEvents.size(); ++swingsSeen)
      for (std::size_t e = w.swingEvents[swingsSeen].first; e < w.swingEvents[swingsSeen].second; ++e)
        if (CharacterManager* c = w.ByEnemyId(w.enemyHP[e]->enemyId); c && !c->isChest)
          ++struck[static_cast<std::size_t>(c->enemyTypeID - 1)];
    for (std::size_t i = 0; i < w.crowd.size(); ++i) {
      const float drop = hpBefore[i] - w.crowd[i]->hp;
      ASSERT_TRUE(SumOfDamages(drop, damages, 6, struck[i]))
          << w.crowd[i]->gameObject().name() << " lost " << drop << " with " << struck[i] << " swings on it";
    }
    const float survivorDrop = survivorBefore - w.survivor->hp;
    // A change of equipment sets the hit points to the stored health, which drops by whole points.
    const bool dressed = w.s.w.pw.sent.dressing != dressingBefore;
    ASSERT_TRUE(dressed || survivorDrop <= 0.0f || SumOfDamages(survivorDrop, damages, 6, 0))
        << "the survivor lost " << survivorDrop;

    const float spent = FightWorld::kPistolFood * static_cast<float>(pistolShots) +
                        FightWorld::kRifleFood * static_cast<float>(rifleShots) +
                        FightWorld::kMeleeFood * static_cast<float>(w.meleeUnits) +
                        FightWorld::kThrowFood * static_cast<float>(w.throws) + 5.0f * static_cast<float>(searchPresses);
    ASSERT_FLOAT_EQ(FightWorld::kPlentyFood - Data().food, spent)
        << pistolShots << " pistol, " << rifleShots << " rifle shots, " << w.swings << " swings for " << w.meleeUnits
        << " units, " << w.throws << " throws, " << searchPresses << " search presses";

    int deaths = 0, exp = 0;
    for (CharacterManager* c : w.crowd)
      if (c->playerSide == 2 && !c->isChest && !c->isAnimal && !c->isActive) {
        ++deaths;
        exp += c->xp;
      }
    ASSERT_EQ(w.s.w.Count(HeroEvent::Status::Killer), deaths);
    ASSERT_EQ(G::O->Variables->raidExp, exp);

    for (engine::GameObject* root : w.engine().AllRoots())
      if (const engine::GameObject* bad = NonFinite(*root)) FAIL() << "non-finite transform on " << bad->name();
  }
};

// Replay a failing seed alone by starting the seeds at it.
constexpr std::uint64_t kFirstSeed = 1, kSeeds = 30;

TEST(FightsProperty, RandomFightsKeepTheBooks) {
  for (std::uint64_t seed = kFirstSeed; seed < kFirstSeed + kSeeds; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Fight(seed).Run();
    if (::testing::Test::HasFatalFailure()) return;
  }
}

// A swap shows the new weapon 0.2 s after it changes the slot. A gun attack in between, or a
// shot whose wait the swap fell into, shot for nothing on the melee slot or spent the bullets of
// the slot swapped to; such a shot is dropped now, and every bullet is its own slot's.
TEST(FightsBooks, AGunShootsOnlyFromItsOwnSlot) {
  struct Case {
    const char* weapon;
    int slotAtAttack;  // the active slot when the attack starts
    int slotAtShot;    // ... and when the shot's wait is over
    int shots;
  } cases[] = {
      {"pistol", 10, 10, 1}, {"rifle", 9, 9, 1},                           // its own slot throughout
      {"pistol", 10, 11, 0}, {"pistol", 10, 12, 0}, {"rifle", 9, 10, 0},  // swapped during the wait
      {"pistol", 11, 11, 0}, {"pistol", 12, 12, 0}, {"rifle", 10, 10, 0}, {"pistol", 9, 9, 0},  // the view lags
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.weapon) + " attacking on slot " + std::to_string(c.slotAtAttack) + ", shot on " +
                 std::to_string(c.slotAtShot));
    engine::LogCapture log;
    AttackWorld w;
    w.Boot();
    w.Frames(11, 0.1f);  // past the survivor's delayed start
    w.Arm(c.weapon, c.slotAtAttack, 5, 10);
    CopyCounter::made.clear();
    w.survivor->AttackManager();
    w.Frames(1, 0.05f);
    w.Data().currentWeaponSlot = c.slotAtShot;
    w.Frames(6, 0.05f);
    EXPECT_EQ(CopyCounter::Made("Bullet"), c.shots);
    const int spent = 15 - w.Data().valueAmmo1 - w.Data().valueAmmo2 - w.Data().valueAmmo3;
    EXPECT_EQ(spent, c.shots);
    EXPECT_EQ(w.Sent().Count("clipChange"), 0);
  }
}

// A 360-degree strike sweeps a chest and two hostiles, the chest first: the chest's factor (its
// tool or nothing) is its own, the hostiles take the swing's (from behind 1.3).
TEST(FightsBooks, AChestInA360StrikeKeepsItsFactorToItself) {
  struct Case {
    std::vector<int> tools;
    int weaponId;
    float hostilesFacing;  // 0: turned away from the survivor (struck from behind); 180: facing it
    float chestDrop, hostileDrop;
  } cases[] = {
      {{}, items::Axe, 0.0f, 0.0f, 13.0f},
      {{items::Axe}, items::Axe, 0.0f, 10.0f, 13.0f},
      {{items::Axe}, items::Knife, 180.0f, 0.0f, 10.0f},
      {{items::Axe}, items::Axe, 180.0f, 10.0f, 10.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.tools.size()) + " tools, weapon " + std::to_string(c.weaponId) + ", facing " +
                 std::to_string(c.hostilesFacing));
    engine::LogCapture log;
    AttackWorld w;
    w.Boot();
    w.Frames(11, 0.1f);
    w.Arm("pistol", 10, 5, 10);
    CharacterManager* chest = w.AddEnemy("Chest", {0.0f, 0.0f, 1.0f});
    chest->isChest = true;
    chest->itemsWhichOpenChest = c.tools;
    CharacterManager* left = w.AddEnemy("Left", {-0.5f, 0.0f, 1.0f}, c.hostilesFacing);
    CharacterManager* right = w.AddEnemy("Right", {0.5f, 0.0f, 1.0f}, c.hostilesFacing);
    w.Frames(1, 0.02f);  // they start
    for (CharacterManager* t : {chest, left, right}) t->hp = 50.0f;
    w.survivor->meleeAttackDamage = 10.0f;
    w.survivor->currentWeaponID = c.weaponId;
    w.survivor->specialMelee360Attack = true;  // as the strike's dispatch leaves it
    w.survivor->MeleeAttackDamage();
    EXPECT_FLOAT_EQ(50.0f - chest->hp, c.chestDrop);
    EXPECT_FLOAT_EQ(50.0f - left->hp, c.hostileDrop);
    EXPECT_FLOAT_EQ(50.0f - right->hp, c.hostileDrop);
  }
}

// A held button swings again in the frame after the last swing ended, while that swing's state
// fades out: each swing of the held button hits and ends, so none leaves the survivor attacking
// through the 10 s cooldown.
TEST(FightsBooks, AHeldButtonSwingsAgainAsTheLastSwingFadesOut) {
  struct Case {
    const char* weapon;
    const char* gun;  // "" or the gun of a butt-stroke
  } cases[] = {{"hands", ""}, {"knife", ""}, {"axe", ""}, {"rifle", "rifle"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.weapon);
    engine::LogCapture log;
    AttackWorld w;
    w.withClipEvents = true;
    w.Boot();
    w.Frames(11, 0.1f);
    w.Arm(c.weapon, *c.gun ? 9 : 11, 30, 10);
    CharacterManager* e = w.AddEnemy("E", {0.0f, 0.0f, 0.8f});
    w.Frames(1, 0.02f);
    e->hp = 1000.0f;
    w.survivor->meleeAttackDamage = 10.0f;
    w.survivor->isFiring = true;  // held
    w.Frames(250, 0.02f);         // 5 s: swings of at most 1.0 s each
    EXPECT_GE(1000.0f - e->hp, 40.0f) << "swings that hit";
  }
}

}  // namespace
