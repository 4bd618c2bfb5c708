// The survivor's delayed start: the one Ready a second after creation, the restore of an
// earlier death's body in its scene, and the end of a raid still marked.
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/view/AudioListener.hpp"
#include "engine/view/Camera.hpp"
#include "engine/view/FollowCamera.hpp"
#include "engine/view/ThirdPersonInput.hpp"
#include "tests/support/combat/CombatWorld.hpp"

namespace {

using combat_test::CombatWorld;

// Each test gets its own log capture and freshly booted world, with the player template handed to
// the director before a survivor is added. Tests then step time with w.Frames(count, seconds) and
// read what was raised from w.hero and w.searches. The log is declared before the world, so it is
// built first and destroyed last, and also covers booting and teardown.
class Survivor : public ::testing::Test {
 protected:
  engine::LogCapture log;
  CombatWorld w;
  GameManager* director = nullptr;

  void SetUp() override {
    w.Boot();
    director = w.AddDirector();
    director->player = PlayerTemplate();
  }
  // The player template as content has it, kept inactive.
  engine::GameObject* PlayerTemplate() {
    engine::Engine& e = w.engine();
    engine::GameObject* root = e.CreateObject("PlayerTemplate");
    // Switched off before a child or component is added, so the template is at no point an active
    // survivor in the scene.
    root->SetActive(false);
    engine::GameObject* main = e.CreateObject("PlayerMain", root);
    main->SetTag("Player");
    main->SetLayer(8);
    main->AddComponent<engine::ThirdPersonController>();
    main->AddComponent<engine::ThirdPersonInput>();
    main->AddComponent<engine::Animator>()->SetController(w.Controller("Animators/Player"));
    main->AddComponent<engine::CapsuleCollider>();
    main->AddComponent<engine::Rigidbody>();
    main->AddComponent<engine::Outline>();
    main->AddComponent<PlayerManager>();
    // The camera is a sibling of PlayerMain, not its child. Tests therefore reach it through the
    // body's parent, and destroy that parent to remove both.
    engine::GameObject* camera = e.CreateObject("PlayerCamera", root);
    camera->AddComponent<engine::Camera>();
    camera->AddComponent<engine::AudioListener>();
    camera->AddComponent<engine::FollowCamera>();
    return root;
  }
  std::string SceneName() { return w.engine().sceneList().EnsureActiveScene().name(); }
  // A restored body carries a PlayerManager just as the living survivor does; only isDummy tells
  // them apart. The pointers are raw, so ask again after anything has been destroyed.
  std::vector<engine::GameObject*> Bodies() {
    std::vector<engine::GameObject*> out;
    for (PlayerManager* p : w.engine().FindObjectsOfType<PlayerManager>())
      if (p->isDummy) out.push_back(&p->gameObject());
    return out;
  }
  // Must run before the delayed start, which consumes these values. They all differ, so a summary
  // that swapped two fields would fail.
  void MarkRaid() {
    Variables& run = w.Run();
    run.playerOnRaid = true;
    run.raidMoney = 120;
    run.raidExp = 30;
    // The raid begins 95 seconds before 1'800'000'000. The summary's expected raidTime of 95 thus
    // relies on the world's clock standing at that value.
    run.raidStartTime = 1'800'000'000 - 95;
    run.raidKilledEnemies = 3;
    run.raidWastedHP = 17;
  }
};

TEST_F(Survivor, RaisesReadyOnceASecondAfterCreationWithTheGameStarted) {
  bool startedWhenReady = false;
  // The flag is sampled inside the listener, at the moment of Ready. Reading it after the frames
  // could not tell whether the game was started before or after the event.
  w.Bus().AddListener<HeroEvent>(engine::Handle<engine::Object>(G::O), this, [&](const auto& e) {
    if (e->status == HeroEvent::Status::Ready) startedWhenReady = director->isGameStarted;
  });
  PlayerManager* survivor = w.AddSurvivor();
  // No frame has run yet, so the bare-hands defaults and the link to the director must come from
  // creation itself, not from the delayed start.
  EXPECT_EQ(survivor->currentWeaponClass, "melee");
  EXPECT_EQ(survivor->currentWeapon, "hands");
  EXPECT_EQ(survivor->gameManager.Get(), director);
  // Nine frames make 0.9 s, just short of the second; two more make 1.1 s. Passing the mark by a
  // whole frame keeps the test independent of how ten 0.1f steps round.
  w.Frames(9, 0.1f);
  EXPECT_EQ(w.Count(HeroEvent::Status::Ready), 0);
  w.Frames(2, 0.1f);
  EXPECT_EQ(w.Count(HeroEvent::Status::Ready), 1);
  EXPECT_TRUE(startedWhenReady);
  EXPECT_EQ(survivor->player.Get(), &survivor->gameObject());
  EXPECT_TRUE(survivor->playerController);
  w.Frames(30, 0.1f);
  EXPECT_EQ(w.Count(HeroEvent::Status::Ready), 1);
}

TEST_F(Survivor, ARaidStillMarkedEndsWithItsSummary) {
  MarkRaid();
  w.AddSurvivor();
  w.Frames(11, 0.1f);
  ASSERT_EQ(w.Count(HeroEvent::Status::RaidEnded), 1);
  // Taking the last recorded event also checks the order: the summary has to be the final hero
  // event, after Ready.
  const HeroEvent& e = *w.hero.back();
  EXPECT_EQ(e.status, HeroEvent::Status::RaidEnded);
  EXPECT_EQ(e.money, 120);
  EXPECT_EQ(e.exp, 30);
  EXPECT_EQ(e.raidTime, 95);
  EXPECT_EQ(e.killedEnemies, 3);
  EXPECT_EQ(e.wastedHP, 17);
  const Variables& run = w.Run();
  EXPECT_FALSE(run.playerOnRaid);
  // One sum covers the four tallies, which started at 120 + 30 + 3 + 17 = 170.
  EXPECT_EQ(run.raidMoney + run.raidExp + run.raidKilledEnemies + run.raidWastedHP, 0);
}

// playerOnRaid is left unset here, so leftovers of 40 and 9 must go to zero without a RaidEnded
// event.
TEST_F(Survivor, WithoutARaidTheTalliesAreClearedSilently) {
  w.Run().raidMoney = 40;
  w.Run().raidExp = 9;
  w.AddSurvivor();
  w.Frames(11, 0.1f);
  EXPECT_EQ(w.Count(HeroEvent::Status::RaidEnded), 0);
  EXPECT_EQ(w.Run().raidMoney, 0);
  EXPECT_EQ(w.Run().raidExp, 0);
}

// The restore of an earlier death's body: only in its own scene, only from a good record, never
// at a base spawn point; whatever happens, the raid still ends.
TEST_F(Survivor, RestoresTheBodyOfAnEarlierDeathInItsScene) {
  struct Case {
    const char* name;
    const char* scene;  // "=": this scene
    const char* record;
    bool doNotGenerateBody;
    bool restored;
  } cases[] = {
      {"its scene", "=", R"({"pos":[4,0,6],"lootDropItems":[16,99999],"lootDropItemsCount":["2","1"]})", false, true},
      {"another scene", "Base", R"({"pos":[4,0,6]})", false, false},
      {"no scene", "", R"({"pos":[4,0,6]})", false, false},
      {"at a base spawn point", "=", R"({"pos":[4,0,6]})", true, false},
      {"a malformed record", "=", R"({"pos":[4,0]})", false, false},
      {"no record", "=", "", false, false},
  };
  // All cases share one world. Each pass therefore empties the log and the recorded events first
  // and destroys its survivor and bodies last; otherwise the body of the first case would be
  // counted in the second.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.Clear();
    w.hero.clear();
    MarkRaid();
    // The scene's name is known only once the world is booted, so the table holds "=" and it is
    // replaced here.
    const std::string scene = std::string(c.scene) == "=" ? SceneName() : c.scene;
    w.Progress().SetVariable("player_corpse_scene", scene);
    w.Progress().SetVariable("player_corpse_position", std::string(c.record));
    PlayerManager* survivor = w.AddSurvivor();
    // Setting this after creation is early enough, because the restore waits for the delayed start
    // that the next frames reach.
    survivor->doNotGenerateBody = c.doNotGenerateBody;
    w.Frames(11, 0.1f);

    std::vector<engine::GameObject*> bodies = Bodies();
    // An assertion, since bodies[0] is read below and must exist.
    ASSERT_EQ(bodies.size(), c.restored ? 1u : 0u);
    EXPECT_EQ(w.Count(HeroEvent::Status::RaidEnded), 1);
    EXPECT_EQ(w.Count(HeroEvent::Status::Ready), 1);
    // Only these two refusals are checked for a log line. The malformed record has two numbers in
    // "pos" where the good ones have three.
    if (std::string(c.name) == "a malformed record" || std::string(c.name) == "no record") {
      EXPECT_TRUE(log.Contains("PLAYER BODY NOT RESTORED"));
    }
    if (c.restored) {
      engine::GameObject* body = bodies[0];
      auto* dead = body->GetComponent<PlayerManager>();
      EXPECT_EQ(body->name(), "PlayerDeadBody");
      EXPECT_EQ(body->tag(), "DeadEnemyWithLoot");
      EXPECT_TRUE(dead->isPlayer);
      auto* outline = body->GetComponent<engine::Outline>();
      EXPECT_TRUE(outline->highlighted);
      EXPECT_FLOAT_EQ(outline->glowStrength, 0.4f);
      EXPECT_FLOAT_EQ(outline->overlayStrength, 0.5f);
      EXPECT_FLOAT_EQ(outline->overlayMinIntensity, 0.5f);
      // The recorded position lands on the root above the body, so the camera beside it moves
      // along.
      EXPECT_FLOAT_EQ(body->parent()->transform().position().x, 4.0f);
      EXPECT_FLOAT_EQ(body->parent()->transform().position().z, 6.0f);
      ASSERT_EQ(dead->lootDrop->size(), 1u);  // no item 99999: left out
      EXPECT_TRUE(log.Contains("PLAYER BODY ITEM SKIPPED"));
      // Items and counts are paired by index: 16 goes with "2", 99999 with "1". Dropping the
      // unknown item must not shift the count of the one kept.
      EXPECT_EQ((*dead->lootDrop)[0]->item_id, 16);
      EXPECT_EQ((*dead->lootDrop)[0]->count.value_or(""), "2");
      // A body must not be steered by the player's input, block the way or be moved by physics,
      // and its camera and listener must not compete with the living survivor's.
      EXPECT_FALSE(body->GetComponent<engine::ThirdPersonController>()->enabled());
      EXPECT_FALSE(body->GetComponent<engine::ThirdPersonInput>()->enabled());
      EXPECT_FALSE(body->GetComponent<engine::CapsuleCollider>()->enabled());
      EXPECT_TRUE(body->GetComponent<engine::Rigidbody>()->isKinematic);
      engine::GameObject* camera = body->parent()->Find("PlayerCamera");
      EXPECT_FALSE(camera->GetComponent<engine::Camera>()->enabled());
      EXPECT_FALSE(camera->GetComponent<engine::AudioListener>()->enabled());
      EXPECT_FALSE(camera->GetComponent<engine::FollowCamera>()->enabled());
      // The body raises no Ready of its own and restores no further body.
      w.Frames(30, 0.1f);
      // These three seconds reach well past the body's own delayed start.
      EXPECT_EQ(w.Count(HeroEvent::Status::Ready), 1);
      EXPECT_EQ(Bodies().size(), 1u);
    }
    for (engine::GameObject* b : Bodies()) w.engine().Destroy(b->parent());
    w.engine().Destroy(survivor->gameObject().parent());
    w.Frames(1, 0.01f);
  }
}

TEST_F(Survivor, ARestoredBodyHearsOnlyItsSearchAndIsRemovedWhenEmptied) {
  w.Progress().SetVariable("player_corpse_scene", SceneName());
  // A record with a position alone is enough for a restore; the loot fields may be absent.
  w.Progress().SetVariable("player_corpse_position", std::string(R"({"pos":[4,0,6]})"));
  w.AddSurvivor();
  w.Frames(11, 0.1f);
  ASSERT_EQ(Bodies().size(), 1u);
  // A handle turns false once its object is destroyed, whereas a raw pointer would dangle at the
  // check below.
  engine::Handle<engine::GameObject> body(Bodies()[0]);
  w.Frames(11, 0.1f);  // its own delayed start: it listens now
  auto end = std::make_shared<SearchCorpseEvent>();
  end->status = SearchCorpseEvent::Status::EndSearch;
  end->gameObject = body;
  // The list is passed as created, with nothing added: the search left no loot behind.
  end->lootItems = NewLootList();
  w.Bus().Invoke(end);
  w.Frames(1, 0.01f);
  EXPECT_FALSE(body);
  // The saved scene and record must go along with the body, or a later start would restore it
  // again. Missing text and empty text both pass.
  EXPECT_EQ(w.Progress().GetVariable("player_corpse_scene").text.value_or(""), "");
  EXPECT_EQ(w.Progress().GetVariable("player_corpse_position").text.value_or(""), "");
}

TEST_F(Survivor, TheActionButtonSearchesInSearchModeOnlyWhenAliveAndNotSwinging) {
  struct Case {
    bool active;
    bool attacking;
    bool searchMode;
    // The first row meets every condition; each of the others changes exactly one flag, so a
    // failure points at that condition.
    bool searched;
  } cases[] = {{true, false, true, true}, {false, false, true, false}, {true, true, true, false}, {true, false, false, false}};
  PlayerManager* survivor = w.AddSurvivor();
  // No frames run in this test, so the director's links to the survivor are set by hand.
  director->playerInstanceMain = &survivor->gameObject();
  director->playerManager = survivor;
  CharacterManager* body = w.AddCharacter("Body", "DeadEnemyWithLoot", {0, 0, 1});
  body->isActive = false;
  for (const Case& c : cases) {
    w.searches.clear();
    survivor->isActive = c.active;
    survivor->isAttacking = c.attacking;
    // Reset on each pass, so that a search begun by an earlier case cannot hold back this one.
    survivor->examiningBody = false;
    director->canExamineCorpse = c.searchMode;
    survivor->Attack();
    EXPECT_EQ(w.searches.size(), c.searched ? 1u : 0u) << c.active << c.attacking << c.searchMode;
  }
}

}  // namespace
