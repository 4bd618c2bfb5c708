// The character base: death by kind, the kill's tallies, a hit's bookkeeping, the non-player
// blow with its back-stab, revival, and the end of a body's search.
#include <gtest/gtest.h>

#include <fstream>

#include "combat/characters/BaseCharacterManager.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Math.hpp"
#include "tests/support/combat/CombatWorld.hpp"

namespace {

using combat_test::CombatWorld;
using combat_test::Loot;

// Drives the characters of a simulated combat world and checks what a death, a hit, a blow, a
// revival or a finished search leaves behind. A test builds its characters, sets fields such as hp
// by hand, calls the method under study directly, then runs frames of fixed length so that clips,
// timers and destruction can follow. Results are read from the character's components, the run's
// tallies, the saved progress and the events the world has recorded. The world is shared by all
// the cases in a test's loop, so recorded events and tallies carry over unless a case resets them.
// SetUp boots the world before it adds the director.
class CharacterBase : public ::testing::Test {
 protected:
  engine::LogCapture log;
  CombatWorld w;
  GameManager* director = nullptr;

  void SetUp() override {
    w.Boot();
    director = w.AddDirector();
  }
  // Past the playback-speed unsync of creation, so clips run at their own pace.
  void Settle() { w.Frames(2, 0.1f); }
  std::string State(BaseCharacterManager* c) { return c->animator->currentStateName(0); }
  // The template stays inactive, so a test that finds the spawned object active also shows that
  // the spawning code switched its copy on.
  engine::GameObject* Template(const std::string& name) {
    engine::GameObject* t = w.engine().CreateObject(name);
    t->SetActive(false);  // a template waits inactive in the scene
    return t;
  }
};

// Who struck last, and whether a raid runs: the kill is told, the experience always counts,
// the kill count only on a raid, and only the survivor's rifle gives the rifle's death.
TEST_F(CharacterBase, AHostilesDeathRaisesKillerAndTallies) {
  struct Case {
    const char* killer;  // "", "npc", "hands", "rifle"
    bool onRaid;
    bool isPlayer;
    const char* statePrefix;
  } cases[] = {
      {"", false, false, "Die"},        {"npc", true, false, "Die"},      {"npc", false, false, "Die"},
      {"hands", true, true, "Die"},     {"rifle", true, true, "Rifle Die"}, {"rifle", false, true, "Rifle Die"},
  };
  // These two outlive the loop, while the bandit is made anew for each case. The survivor stands
  // for both "hands" and "rifle": the attacker is the same object and only currentWeapon tells the
  // two deaths apart.
  PlayerManager* survivor = w.AddSurvivor({50, 0, 50});
  CharacterManager* other = w.AddCharacter("Other", "Enemy", {40, 0, 40});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.killer) + (c.onRaid ? " on raid" : ""));
    CharacterManager* bandit = w.AddCharacter("Bandit", "Enemy");
    bandit->enemyTypeID = 7;
    bandit->xp = 25;
    Settle();
    // The tallies are set afresh for each case, because the previous death has already added to
    // them. The expected 125 and 3 hold only from these starting values.
    w.Run().playerOnRaid = c.onRaid;
    w.Run().raidExp = 100;
    w.Run().raidKilledEnemies = 2;
    // Cleared after the character is made and settled, so the count below covers this death alone
    // and hero[0] is the kill itself.
    w.hero.clear();
    std::string killer = c.killer;
    survivor->currentWeapon = killer == "rifle" ? "rifle" : "hands";
    // With an empty killer neither this line nor the next one runs, so the bandit dies with no
    // attacker set. That kill is still told, with isPlayer false.
    if (killer == "npc") bandit->guyWhoShotMeLast = &other->gameObject();
    if (killer == "hands" || killer == "rifle") bandit->guyWhoShotMeLast = &survivor->gameObject();

    bandit->hp = 0;
    bandit->HPCheck();
    bandit->HPCheck();  // acts once
    // One short frame lets the animator enter the death state but stays far from the clip's end,
    // which is why the tag is still "Enemy" below.
    w.Frames(1, 0.01f);

    ASSERT_EQ(w.Count(HeroEvent::Status::Killer), 1);
    EXPECT_EQ(w.hero[0]->victimID, 7);
    EXPECT_EQ(w.hero[0]->isPlayer, c.isPlayer);
    // 100 plus the bandit's 25 xp. Had the second HPCheck acted too, this would be 150, and the
    // raid's kill count 4 instead of 3.
    EXPECT_EQ(w.Run().raidExp, 125);
    EXPECT_EQ(w.Run().raidKilledEnemies, c.onRaid ? 3 : 2);
    EXPECT_FALSE(bandit->isActive);
    EXPECT_TRUE(bandit->animator->GetBool("isDead"));
    EXPECT_FALSE(bandit->animator->GetBool("isAttacking"));
    const std::string state = State(bandit);
    // The death may play either of two clips, the plain name or the same name with a 2, so both
    // are accepted. Whole names are compared: "Rifle Die" does not pass where "Die" is expected.
    EXPECT_TRUE(state == std::string(c.statePrefix) || state == std::string(c.statePrefix) + "2") << state;
    EXPECT_EQ(bandit->gameObject().tag(), "Enemy");  // lootable only once its clip ends
    w.engine().Destroy(&bandit->gameObject());
  }
}

TEST_F(CharacterBase, AHostilesDeathClipMarksTheBodyLootableAndStill) {
  CharacterManager* bandit = w.AddCharacter("Bandit", "Enemy");
  bandit->lootDrop = Loot({{5, 0}});
  Settle();
  // Hit points below zero count as dead just as zero does; a last blow need not land exactly on 0.
  bandit->hp = -3;
  bandit->HPCheck();
  w.Frames(20, 0.1f);  // the death clip runs 1.5 s and calls Died and HighlightBody
  EXPECT_EQ(bandit->gameObject().tag(), "DeadEnemyWithLoot");
  EXPECT_TRUE(bandit->gameObject().GetComponent<engine::Outline>()->highlighted);
  EXPECT_FALSE(bandit->coll->enabled());
  EXPECT_TRUE(bandit->coll->isTrigger);
  EXPECT_TRUE(bandit->rb->isKinematic);
}

TEST_F(CharacterBase, AFriendIsDownedNotKilled) {
  engine::GameObject* marker = Template("LowHP");
  director->lowHPPrefab = marker;
  CharacterManager* friendly = w.AddCharacter("Trader", "Character", {2, 0, 3}, true);
  friendly->playerSide = 1;
  friendly->xp = 40;
  Settle();
  friendly->hp = 0;
  // The marker's template is held by the director, so the character must have its gameManager
  // before HPCheck runs.
  friendly->gameManager = director;
  friendly->HPCheck();
  w.Frames(5, 0.1f);

  EXPECT_EQ(w.Count(HeroEvent::Status::Killer), 0);
  // The friend carries 40 xp, so a tally still at 0 shows that its fall is not credited, rather
  // than that there was nothing to credit.
  EXPECT_EQ(w.Run().raidExp, 0);
  EXPECT_EQ(State(friendly), "Sad Idle");
  EXPECT_EQ(friendly->gameObject().tag(), "Character");  // not searchable
  EXPECT_FALSE(friendly->agent->enabled());
  ASSERT_TRUE(friendly->lowHP);
  EXPECT_EQ(friendly->lowHP->parent(), &friendly->gameObject());
  EXPECT_TRUE(friendly->lowHP->activeSelf());
  // The friend stands at y 0, so this is the marker's height above its feet.
  EXPECT_FLOAT_EQ(friendly->lowHP->transform().position().y, 1.8f);
}

TEST_F(CharacterBase, AnAnimalWithLootBecomesLootableThreeSecondsLater) {
  for (bool withLoot : {true, false}) {
    SCOPED_TRACE(withLoot ? "with loot" : "without loot");
    CharacterManager* animal = w.AddCharacter("Cock", "Enemy");
    // The animal's death clip is played by name on this component, not through an animator state,
    // so the clip has to be registered before HPCheck.
    auto* clips = animal->gameObject().AddComponent<engine::Animation>();
    clips->clips.push_back({"Arm_cock|dead", 1.0f, false, 1.0f});
    animal->isAnimal = true;
    if (withLoot) animal->lootDrop = Loot({{12, 0}});
    animal->hp = 0;
    animal->HPCheck();
    EXPECT_TRUE(clips->IsPlaying("Arm_cock|dead"));
    // The recorded events are not cleared between the two passes, so on the second pass this zero
    // covers both animals.
    EXPECT_EQ(w.Count(HeroEvent::Status::Killer), 0);
    // 29 frames make 2.9 s, just short of the three seconds, and the two frames after the check
    // bring it to 3.1 s. The margin on both sides keeps rounding in the summed frame times from
    // deciding the result.
    w.Frames(29, 0.1f);
    EXPECT_EQ(animal->gameObject().tag(), "Enemy");
    w.Frames(2, 0.1f);
    EXPECT_EQ(animal->gameObject().tag(), withLoot ? "DeadEnemyWithLoot" : "Enemy");
  }
}

TEST_F(CharacterBase, MoneyFallsFromHostilesChestsIncluded) {
  struct Case {
    bool chest;
    int side;
    int money;
    bool drops;
  } cases[] = {{false, 2, 40, true}, {true, 2, 40, true}, {false, 2, 0, false}, {false, 1, 40, false}};
  director->collectableMoney = Template("Money");
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "chest " << c.chest << " side " << c.side << " money " << c.money);
    CharacterManager* body = w.AddCharacter("Body", c.side == 1 ? "Character" : "Enemy", {0, 0, 4});
    body->isChest = c.chest;
    body->playerSide = c.side;
    body->moneyDrop = c.money;
    body->gameManager = director;
    body->hp = 0;
    body->HPCheck();
    if (c.chest) { EXPECT_EQ(body->chestStatus, BaseCharacterManager::ChestStatus::Opened); }  // the lid opens
    // The pickup is looked for under the body, since it is made as the body's child; that is also
    // why it goes when the body goes.
    engine::GameObject* money = body->gameObject().Find("Money");
    ASSERT_EQ(money != nullptr, c.drops);
    // The raw pointer must not be used once the body is destroyed, but the handle can still be
    // asked whether its object lives. In the cases without a drop it is empty from the start, and
    // the last check holds trivially.
    engine::Handle<engine::GameObject> pickup(money);
    if (money) {
      EXPECT_TRUE(money->activeSelf());
      EXPECT_FLOAT_EQ(money->transform().position().y, 1.0f);
    }
    w.engine().Destroy(&body->gameObject());
    w.Frames(1, 0.01f);
    EXPECT_FALSE(pickup);  // an uncollected pickup goes with its body
  }
}

// A hit's bookkeeping: who hit whom decides the sound, wear, raid tally and the search's end.
TEST_F(CharacterBase, AHitOnTheSurvivorCountsOnARaidAndBreaksASearch) {
  struct Case {
    bool selfInflicted;
    bool onRaid;
    bool examining;
    int wasted;
    int cancels;
  } cases[] = {
      {false, true, true, 7, 1},
      {false, false, true, 0, 1},
      {false, true, false, 7, 0},
      {true, true, true, 0, 0},  // the gas: the attacker is the victim
  };
  PlayerManager* survivor = w.AddSurvivor();
  CharacterManager* bandit = w.AddCharacter("Bandit", "Enemy", {0, 0, 1});
  survivor->player = &survivor->gameObject();
  for (const Case& c : cases) {
    w.Run().playerOnRaid = c.onRaid;
    w.Run().raidWastedHP = 0;
    w.searches.clear();
    survivor->examiningBody = c.examining;
    survivor->guyWhoShotMeLast = c.selfInflicted ? &survivor->gameObject() : &bandit->gameObject();
    // The fraction is dropped, not rounded: 7.9 adds 7 to the raid's tally, not 8.
    survivor->ShowDamage(7.9f, false);
    EXPECT_EQ(w.Run().raidWastedHP, c.wasted);
    // The cancel depends on the search and on who struck, not on the raid: the second row is off
    // raid, wastes nothing and still cancels. This is an ASSERT because the next lines index the
    // list.
    ASSERT_EQ(static_cast<int>(w.searches.size()), c.cancels);
    if (c.cancels) {
      EXPECT_EQ(w.searches[0]->status, SearchCorpseEvent::Status::CancelSearch);
    }
  }
}

TEST_F(CharacterBase, AFriendRemembersItsHitPointsAtEachHit) {
  auto row = std::make_shared<MetricsTypes::CharactersPermanentHP>();
  row->id = 31;
  row->hp = 100;
  w.Progress().AddRowData(row);
  CharacterManager* friendly = w.AddCharacter("Trader", "Character");
  friendly->playerSide = 1;
  friendly->characterID = 31;
  // ShowDamage records a hit and does not subtract it. The row receives the hit points as they
  // stand, cut to a whole number: 62, not 63, and not 52 after the 10 passed in.
  friendly->hp = 62.9f;
  friendly->ShowDamage(10, false);
  EXPECT_EQ(w.Progress().GetRowData<MetricsTypes::CharactersPermanentHP>(31)->hp, 62);
  // Showing experience stores nothing.
  friendly->hp = 10;
  friendly->ShowDamage(25, true);
  EXPECT_EQ(w.Progress().GetRowData<MetricsTypes::CharactersPermanentHP>(31)->hp, 62);
}

TEST_F(CharacterBase, ZeroDamageStillShowsItsNumberAndBlood) {
  // The prefab name "FX/Damage" resolves to this folder under the content root, with .json added.
  // Each stream below is a temporary that closes at the end of its statement, so both files are
  // complete before ShowDamage loads them.
  std::filesystem::create_directories(w.pw.world.dir.path() / "content/resources/FX");
  std::ofstream(w.pw.world.dir.path() / "content/resources/FX/Damage.json") << R"({"name": "Damage", "scale": [2, 2, 2]})";
  std::ofstream(w.pw.world.dir.path() / "content/resources/FX/Blood.json") << R"({"name": "Blood"})";
  CharacterManager* bandit = w.AddCharacter("Bandit", "Enemy", {1, 0, 1});
  // The parent's scale of 2 makes the cancelling visible. The number ends with a local scale of
  // 0.7, which is 1.4 in the world, or 0.7 of its template's 2. The heights checked below are
  // likewise not doubled.
  bandit->gameObject().transform().SetLocalScale({2, 2, 2});
  bandit->damagePrefab = "FX/Damage";
  bandit->bloodPrefab = "FX/Blood";
  bandit->ShowDamage(0, false);
  engine::GameObject* number = bandit->gameObject().Find("Damage");
  engine::GameObject* blood = bandit->gameObject().Find("Blood");
  ASSERT_NE(number, nullptr);
  ASSERT_NE(blood, nullptr);
  EXPECT_FLOAT_EQ(number->transform().position().y, 1.5f);
  EXPECT_FLOAT_EQ(blood->transform().position().y, 0.7f);
  // The character's own scale is cancelled: 0.7 / 2 of the template's scale.
  EXPECT_FLOAT_EQ(number->transform().localScale().x, 2.0f * 0.35f);
  // Experience shows the number only.
  bandit->ShowDamage(25, true);
  // Find returns a single object, so the children are counted instead. Those of the first call are
  // still there: two numbers, one from each call, but only the first call's blood.
  int numbers = 0, bloods = 0;
  for (std::size_t i = 0; i < bandit->gameObject().childCount(); ++i) {
    numbers += bandit->gameObject().GetChild(i)->name() == "Damage";
    bloods += bandit->gameObject().GetChild(i)->name() == "Blood";
  }
  EXPECT_EQ(numbers, 2);
  EXPECT_EQ(bloods, 1);
}

// The non-player blow: reach, the back-stab factor, and whom it can hurt.
TEST_F(CharacterBase, ANonPlayerBlowHitsOnlyWithinReachAndHarderFromBehind) {
  // The attacker's plain blow takes 30 (100 to 70), and one from behind 1.3 times that, 39. A
  // target at z 1 that faces +z has its back to the attacker; one facing sideways takes only the
  // plain 30. The reach is strict: 1.69 is hit and 1.7 is not.
  struct Case {
    const char* name;
    glm::vec3 targetAt;
    glm::vec3 targetFacing;
    bool targetActive;
    float hpAfter;
  } cases[] = {
      {"behind", {0, 0, 1}, {0, 0, 1}, true, 100 - 39},
      {"in front", {0, 0, 1}, {0, 0, -1}, true, 70},
      {"side", {0, 0, 1}, {1, 0, 0}, true, 70},
      {"out of reach", {0, 0, 1.7f}, {0, 0, 1}, true, 100},
      {"just within", {0, 0, 1.69f}, {0, 0, 1}, true, 100 - 39},
      {"inactive", {0, 0, 1}, {0, 0, 1}, false, 100},
  };
  CharacterManager* attacker = w.AddCharacter("Attacker", "Enemy");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CharacterManager* target = w.AddCharacter("Target", "Character", c.targetAt);
    target->gameObject().transform().SetRotation(engine::LookRotation(c.targetFacing));
    target->isActive = c.targetActive;
    attacker->enemyToAttack = &target->gameObject();
    attacker->MeleeAttackDamage();
    EXPECT_NEAR(target->hp, c.hpAfter, 1e-4f);
    EXPECT_FALSE(target->guyWhoShotMeLast);  // a blow between characters names no attacker
    w.engine().Destroy(&target->gameObject());
    w.Frames(1, 0.01f);
  }
}

TEST_F(CharacterBase, ANonPlayerBlowOnTheSurvivorWaitsForTheWindows) {
  auto* router = w.pw.AddWindows(true);
  PlayerManager* survivor = w.AddSurvivor({0, 0, 1});
  survivor->gameObject().transform().SetRotation(engine::LookRotation({0, 0, -1}));  // faces the bandit
  CharacterManager* bandit = w.AddCharacter("Bandit", "Enemy");
  bandit->player = &survivor->gameObject();
  survivor->hp = 100;
  // Kept as a copy, because the saved health is a separate value from the survivor's hp and both
  // have to stay unchanged while a window is open.
  const float health = G::O->PlayerData->health;
  bandit->MeleeAttackDamage();  // no target set: the survivor
  EXPECT_FLOAT_EQ(survivor->hp, 100);
  EXPECT_FLOAT_EQ(G::O->PlayerData->health, health);
  router->opened = false;
  bandit->attackDamage = 10.5f;
  bandit->MeleeAttackDamage();
  EXPECT_FLOAT_EQ(survivor->hp, 100 - 10.5f);
  // Unlike a blow between characters, one on the survivor names its attacker.
  EXPECT_EQ(survivor->guyWhoShotMeLast.Get(), &bandit->gameObject());
  // The two values part here: hp loses the full 10.5, while the saved health loses only the whole
  // part, 10.
  EXPECT_FLOAT_EQ(G::O->PlayerData->health, health - 10);
}

TEST_F(CharacterBase, ARevivedFriendStandsUpAndWalksOn) {
  auto row = std::make_shared<MetricsTypes::CharactersPermanentHP>();
  row->id = 31;
  row->hp = 0;
  w.Progress().AddRowData(row);
  director->lowHPPrefab = Template("LowHP");
  CharacterManager* friendly = w.AddCharacter("Trader", "Character", {}, true);
  friendly->playerSide = 1;
  friendly->characterID = 31;
  friendly->dictHP = 80;
  friendly->gameManager = director;
  Settle();
  friendly->hp = -5;
  friendly->HPCheck();
  // Set after the fall, so that only the revival can clear it. A flag left standing would have the
  // friend still count as turning.
  friendly->isRotating = true;  // downed in a hit reaction
  ASSERT_TRUE(friendly->lowHP);

  friendly->ReviveCharacter();
  w.Frames(1, 0.01f);
  EXPECT_TRUE(friendly->isActive);
  // The revival restores dictHP, here 80, and the saved row, which began at 0, is brought to the
  // same value below.
  EXPECT_FLOAT_EQ(friendly->hp, 80);
  EXPECT_FALSE(friendly->isRotating);
  EXPECT_TRUE(friendly->agent->enabled());
  EXPECT_FALSE(friendly->agent->isStopped());
  EXPECT_FLOAT_EQ(friendly->agent->speed(), friendly->basicAgentSpeed);
  EXPECT_FALSE(friendly->lowHP);
  EXPECT_EQ(w.Progress().GetRowData<MetricsTypes::CharactersPermanentHP>(31)->hp, 80);
  // Half a second gives the animator time to leave the downed pose and settle in "Idle".
  w.Frames(5, 0.1f);
  EXPECT_EQ(State(friendly), "Idle");
}

// The end of a search: what is left stays searchable; emptied, the body goes (a chest closes
// for its refill), and the survivor's own body clears its record.
TEST_F(CharacterBase, TheEndOfASearch) {
  struct Case {
    const char* name;
    bool itemsLeft;
    bool chest;
    bool corpse;
    bool otherObject;
    SearchCorpseEvent::Status status;
    bool destroyed;
  } cases[] = {
      {"items left", true, false, false, false, SearchCorpseEvent::Status::EndSearch, false},
      {"emptied", false, false, false, false, SearchCorpseEvent::Status::EndSearch, true},
      {"emptied chest", false, true, false, false, SearchCorpseEvent::Status::EndSearch, false},
      {"emptied own body", false, false, true, false, SearchCorpseEvent::Status::EndSearch, true},
      {"another's search", false, false, false, true, SearchCorpseEvent::Status::EndSearch, false},
      {"a cancel", false, false, false, false, SearchCorpseEvent::Status::CancelSearch, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Written again for each case, since the survivor's own body clears both variables and the
    // next case needs them filled to show that they are kept.
    w.Progress().SetVariable("player_corpse_position", std::string("{\"pos\":[1,2,3]}"));
    w.Progress().SetVariable("player_corpse_scene", std::string("Location1"));
    CharacterManager* body = w.AddCharacter("Body", "Enemy");
    body->isChest = c.chest;
    body->isPlayer = c.corpse;
    body->lootDrop = Loot({{5, 0}, {0, 30}});
    // Puts the body in the state a finished death leaves, tagged as lootable and outlined, so the
    // cases where nothing should happen have something to keep.
    body->HighlightBody();
    engine::Handle<engine::GameObject> handle(&body->gameObject());

    auto ev = std::make_shared<SearchCorpseEvent>();
    ev->status = c.status;
    // The event goes to every listener on the bus and carries the object it is about. With the
    // director's object in it, this body must leave its loot, tag and outline alone.
    ev->gameObject = c.otherObject ? engine::Handle<engine::GameObject>(&director->gameObject()) : handle;
    ev->lootItems = c.itemsLeft ? Loot({{0, 30}}) : combat_test::Loot({});
    w.Bus().Invoke(ev);
    w.Frames(1, 0.01f);

    EXPECT_EQ(!handle, c.destroyed);
    // In the destroyed cases body is a dangling pointer by now, so its fields are read only while
    // the handle still holds.
    if (handle) {
      const bool ended = c.status == SearchCorpseEvent::Status::EndSearch && !c.otherObject;
      const bool refilled = ended && c.chest;
      // The same list object is compared, not equal contents: a body with items left takes over
      // the event's list itself. An ignored event leaves the body with its old list.
      EXPECT_EQ(body->lootDrop.get() == ev->lootItems.get(), ended && !refilled);  // a refill has its own list
      EXPECT_EQ(body->gameObject().tag(), refilled ? "Chest" : "DeadEnemyWithLoot");
      // The outline goes out only for the emptied chest; the other bodies that survive still hold
      // loot and stay marked.
      EXPECT_EQ(body->gameObject().GetComponent<engine::Outline>()->highlighted, c.itemsLeft || !ended);
    }
    const bool cleared = c.corpse && c.destroyed;
    // A variable without text reads as empty here, so a removed record and a blanked one both
    // count as cleared.
    EXPECT_EQ(w.Progress().GetVariable("player_corpse_scene").text.value_or(""), cleared ? "" : "Location1");
    EXPECT_EQ(w.Progress().GetVariable("player_corpse_position").text.value_or(""), cleared ? "" : "{\"pos\":[1,2,3]}");
    if (handle) w.engine().Destroy(handle.Get());
    w.Frames(1, 0.01f);
  }
}

TEST_F(CharacterBase, FindObjectsByTagWalksDepthFirstAndReusesItsList) {
  CharacterManager* c = w.AddCharacter("Bandit", "Enemy");
  engine::Engine& e = w.engine();
  engine::GameObject* a = e.CreateObject("A", &c->gameObject());
  engine::GameObject* a1 = e.CreateObject("A1", a);
  engine::GameObject* b = e.CreateObject("B", &c->gameObject());
  for (auto* go : {a, a1, b}) go->SetTag("Hat");
  // This is a reference to the list the character itself keeps. The next call refills it, so a
  // caller that needs the result for longer must copy it.
  auto& found = c->FindObjectsByTag(&c->gameObject(), "Hat");
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0], a);
  EXPECT_EQ(found[1], a1);
  EXPECT_EQ(found[2], b);
  EXPECT_EQ(&c->FindObjectsByTag(a, "Hat"), &found);
  // Both A and A1 carry the tag, yet one object is found: the object the search starts from is not
  // counted. The old reference shows the new result without being assigned again.
  EXPECT_EQ(found.size(), 1u);
}

}  // namespace
