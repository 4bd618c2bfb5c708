// The animation state hooks: by state name, what entering and leaving does to a non-player
// character, to the survivor and to the sounds; and the attack span hook, which sets the
// character's field and leaves the animator's "isAttacking" flag alone.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "combat/animation/HitAnimatorStateMachineBehaviour.hpp"
#include "combat/animation/VimbroStateMachineBehaviour.hpp"
#include "engine/core/Log.hpp"
#include "tests/support/combat/OrdersWorld.hpp"

namespace {

using combat_test::CombatWorld;
using combat_test::Played;

engine::AnimatorStateInfo Info(const std::string& name) {
  engine::AnimatorStateInfo info;
  info.shortName = name;
  return info;
}

class StateHooks : public ::testing::Test {
 protected:
  engine::LogCapture log;
  CombatWorld w;
  HitAnimatorStateMachineBehaviour hit;
  CharacterManager* bandit = nullptr;
  PlayerManager* survivor = nullptr;

  void SetUp() override {
    w.Boot();
    w.AddDirector();
    bandit = w.AddCharacter("Bandit", "SleepingEnemy", {0, 0, 0}, true);
    survivor = w.AddSurvivor({5, 0, 0});
    survivor->gameObject().AddComponent<engine::Animator>();
  }
  engine::Animator& Of(BaseCharacterManager* c) { return *c->gameObject().GetComponent<engine::Animator>(); }
};

// Leaving a state: who changes, and how. Each case starts from the same state of both.
TEST_F(StateHooks, LeavingAStateTable) {
  struct Case {
    const char* state;
    bool onSurvivor;
    bool agentStopped, rotating;  // the character's after the exit
    float timer;                  // the survivor's rangedAttackTimer after it
    bool locked;
    bool woke;
  } cases[] = {
      {"Rifle Hit", false, false, false, 0.7f, true, false},
      {"Rifle Back Hit", false, false, false, 0.7f, true, false},
      {"Rifle Hit", true, true, true, 0.7f, true, false},  // the survivor has no agent to resume
      {"Pistol Reload", true, true, true, 0.0f, true, false},
      {"Rifle Reload", true, true, true, 0.0f, true, false},
      {"Pistol Reload", false, true, true, 0.7f, true, false},
      {"Hit3", true, true, true, 0.7f, false, false},
      {"Back Hit", true, true, true, 0.7f, false, false},
      {"Hit3", false, true, true, 0.7f, true, false},  // a character's hit changes nothing
      {"Standing Up2", false, true, true, 0.7f, true, true},
      {"Standing Up4", false, true, true, 0.7f, true, true},
      {"Standing Up5", false, true, true, 0.7f, true, false},
      {"Idle", false, true, true, 0.7f, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.state << (c.onSurvivor ? " on the survivor" : " on a character"));
    bandit->UpdateNavMeshAgent(true);
    bandit->isActive = false;
    bandit->actionType = "idle";
    bandit->gameObject().SetTag("SleepingEnemy");
    survivor->rangedAttackTimer = 0.7f;
    survivor->isPlayerLocked = true;
    hit.OnStateExit(c.onSurvivor ? Of(survivor) : Of(bandit), Info(c.state), 0);
    EXPECT_EQ(bandit->agent->isStopped(), c.agentStopped);
    EXPECT_EQ(bandit->isRotating, c.rotating);
    EXPECT_FLOAT_EQ(survivor->rangedAttackTimer, c.timer);
    EXPECT_EQ(survivor->isPlayerLocked, c.locked);
    EXPECT_EQ(bandit->isActive, c.woke);
    EXPECT_EQ(bandit->actionType, c.woke ? "attackEnemy" : "idle");
    EXPECT_EQ(bandit->gameObject().tag(), c.woke ? "Enemy" : "SleepingEnemy");
  }
}

// Entering a hit reaction pauses a character's agent (and stills its body); the survivor's
// hit states do not.
TEST_F(StateHooks, AHitReactionPausesTheCharactersAgent) {
  bandit->UpdateNavMeshAgent(false);  // walking: creation leaves the agent stopped
  bandit->rb->isKinematic = false;
  bandit->rb->useGravity = false;
  bandit->rb->SetVelocity({1, 0, 0});
  ASSERT_NE(bandit->rb->velocity(), glm::vec3(0.0f));
  hit.OnStateEnter(Of(survivor), Info("Rifle Hit"), 0);
  hit.OnStateEnter(Of(bandit), Info("Hit1"), 0);
  EXPECT_FALSE(bandit->agent->isStopped());
  hit.OnStateEnter(Of(bandit), Info("Rifle Back Hit"), 0);
  EXPECT_TRUE(bandit->agent->isStopped());
  EXPECT_TRUE(bandit->isRotating);
  EXPECT_EQ(bandit->rb->velocity(), glm::vec3(0.0f));
}

// The sounds of entering and leaving, with a looping rifle that the melee and rifle states stop.
TEST_F(StateHooks, SoundsTable) {
  SimpleAudioManager* audio =
      combat_test::AddSounds(w, {"assault-rifle-loop", "inspection", "jump", "zombiehit1", "zombiehit2", "zombiehit3",
                                 "zombiehit4", "zombiehit5"});
  using Hook = std::function<void(engine::Animator&, const engine::AnimatorStateInfo&)>;
  const Hook enter = [&](engine::Animator& a, const engine::AnimatorStateInfo& s) { hit.OnStateEnter(a, s, 0); };
  const Hook leave = [&](engine::Animator& a, const engine::AnimatorStateInfo& s) { hit.OnStateExit(a, s, 0); };
  struct Case {
    const char* state;
    const Hook* hook;
    const char* sound;  // "" none; "zombiehit" any of 1 to 4
    bool loopStops;
  } cases[] = {
      {"Inspect", &enter, "inspection", false},  {"Falling", &enter, "jump", false},
      {"Punch", &enter, "zombiehit", false},     {"Blunt Weapon", &enter, "zombiehit", false},
      {"Knife Weapon", &enter, "zombiehit", false}, {"Rifle Melee1", &enter, "", true},
      {"Rifle Melee2", &enter, "", true},        {"Rifle", &leave, "", true},
      {"Rifle", &enter, "", false},              {"Inspect", &leave, "", false},
      {"Punch", &leave, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.state << (c.hook == &enter ? " entered" : " left"));
    audio->PlayLoopSound("assault-rifle-loop");
    engine::PlayedSounds::Get().Clear();
    (*c.hook)(Of(bandit), Info(c.state));
    const std::vector<std::string> played = Played();
    if (std::string(c.sound).empty()) {
      EXPECT_TRUE(played.empty());
    } else {
      ASSERT_EQ(played.size(), 1u);
      EXPECT_EQ(played[0].rfind(c.sound, 0), 0u);
    }
    EXPECT_EQ(audio->loopSounds.count("assault-rifle-loop") == 0, c.loopStops);
  }
}

// The blow sound's number is drawn from 1 to 4, each of them, with the engine's seeded random.
TEST_F(StateHooks, TheBlowSoundDrawsOneToFour) {
  combat_test::AddSounds(w, {"zombiehit1", "zombiehit2", "zombiehit3", "zombiehit4", "zombiehit5"});
  w.engine().random().Seed(18);
  std::set<std::string> heard;
  for (int i = 0; i < 200; ++i) hit.OnStateEnter(Of(bandit), Info("Punch"), 0);
  for (const std::string& clip : Played()) heard.insert(clip);
  EXPECT_EQ(heard, (std::set<std::string>{"zombiehit1", "zombiehit2", "zombiehit3", "zombiehit4"}));
}

// Through the engine: the hooks named in a controller's content run on the states' entry and
// exit; the attack span sets the field, never the animator's flag of the same name.
TEST_F(StateHooks, ControllersNameTheHooksAndTheAttackSpanSetsTheFieldOnly) {
  engine::Animator& animator = Of(bandit);
  animator.SetController(combat_test::ControllerOf(w, R"({
    "parameters": [{"name": "isAttacking", "type": "bool", "default": false}],
    "clips": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Hit", "length": 0.5},
              {"name": "Blow", "length": 0.5}],
    "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": [
      {"name": "Idle", "clip": "Idle"},
      {"name": "Rifle Hit", "clip": "Hit", "behaviours": ["HitAnimatorStateMachineBehaviour"],
       "transitions": [{"to": "Idle", "exitTime": 1, "duration": 0}]},
      {"name": "Punch", "clip": "Blow", "behaviours": ["VimbroStateMachineBehaviour"],
       "transitions": [{"to": "Idle", "exitTime": 1, "duration": 0}]}]}]})"));
  w.Frames(2, 0.1f);  // past the playback-speed unsync of creation
  animator.CrossFade("Rifle Hit", 0.0f);
  w.Frames(1, 0.1f);
  EXPECT_TRUE(bandit->agent->isStopped());
  w.Frames(5, 0.1f);
  EXPECT_EQ(animator.currentStateName(0), "Idle");
  EXPECT_FALSE(bandit->agent->isStopped());

  animator.CrossFade("Punch", 0.0f);
  w.Frames(1, 0.1f);
  EXPECT_TRUE(bandit->isAttacking);
  EXPECT_FALSE(animator.GetBool("isAttacking"));
  w.Frames(5, 0.1f);
  EXPECT_FALSE(bandit->isAttacking);
  // On the survivor, who has no CharacterManager, the span hook does nothing.
  VimbroStateMachineBehaviour span;
  survivor->isAttacking = true;
  span.OnStateExit(Of(survivor), Info("Punch"), 0);
  EXPECT_TRUE(survivor->isAttacking);
}

}  // namespace
