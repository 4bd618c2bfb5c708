// The bundled animator controllers read, hold the states and parameters the game asks for, and
// play their stand-up, footstep, worm attack and chest lid as the game expects.
#include <gtest/gtest.h>

#include "engine/EngineTypes.hpp"
#include "engine/anim/AnimationSystem.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/Resources.hpp"
#include "tests/engine/core/Probe.hpp"
#include "tests/support/engine/ContentHookStandIns.hpp"

namespace engine::test {
namespace {

// These tests run the bundled controllers in a real engine: they look up states and parameters by
// name, then step time and compare the current or next state and the event calls noted in a
// journal. Make builds the usual subject, an object with this receiver and an animator, while the
// last test takes its animator from the player template instead. Requests such as Play, CrossFade
// and SetBool show their effect after a Tick, so each is followed by one or more frames. The
// receiver uses its journal without a null check, so it must be set before an event can fire.
class GameReceiver : public Component {
 public:
  Journal* journal = nullptr;
  void FootstepNoise() { journal->Add("FootstepNoise"); }
  void MeleeAttackDamage() { journal->Add("MeleeAttackDamage"); }
  // Registered under the event name "MeleeAttackDamage" in place of the version without an
  // argument, for a controller whose event passes a head number.
  void MeleeAttackDamageHead(int head) { journal->Add("MeleeAttackDamage(" + std::to_string(head) + ")"); }
  void hideItemFrame() { journal->Add("hideItemFrame"); }
  void showItemFrame() { journal->Add("showItemFrame"); }
};

class SampleControllers : public ::testing::Test {
 protected:
  // Declared before the engine so that it is destroyed after the receivers that point to it.
  Journal journal;
  Engine e;  // the bundled content folder
  void SetUp() override {
    RegisterEngineTypes(e.types());
    test::RegisterContentHookStandIns(e.types());
  }

  // Registers the receiver type as well as building the object; each test here calls it at most
  // once on its own engine. With headArgument only the one operation exists, so footstep and frame
  // events would find no receiver.
  Animator* Make(const std::string& path, bool headArgument = false) {
    auto& types = e.types();
    if (headArgument) types.Register<GameReceiver>("GameReceiver").Operation("MeleeAttackDamage", &GameReceiver::MeleeAttackDamageHead);
    else types.Register<GameReceiver>("GameReceiver").Operation("FootstepNoise", &GameReceiver::FootstepNoise)
             .Operation("MeleeAttackDamage", &GameReceiver::MeleeAttackDamage)
             .Operation("hideItemFrame", &GameReceiver::hideItemFrame)
             .Operation("showItemFrame", &GameReceiver::showItemFrame);
    GameObject* go = e.CreateObject(path);
    go->AddComponent<GameReceiver>()->journal = &journal;
    auto* a = go->AddComponent<Animator>();
    a->SetController(AnimationSystem::Of(e).LoadController(path));
    return a;
  }
  // FindState gives an index, negative when the name is missing. The checks are EXPECT, so one run
  // lists every missing name. The controller must already be set, as it is dereferenced here.
  static void ExpectStates(const Animator& a, int layer, std::initializer_list<const char*> names) {
    const AnimatorLayerDef& l = a.controller()->layers[static_cast<std::size_t>(layer)];
    for (const char* n : names) EXPECT_GE(l.FindState(n), 0) << "layer " << layer << " has no state " << n;
  }
  static void ExpectParameters(const Animator& a, std::initializer_list<const char*> names) {
    for (const char* n : names) EXPECT_TRUE(a.HasParameter(n)) << "no parameter " << n;
  }
};

}  // namespace

TEST_F(SampleControllers, CharacterHoldsTheGamesStatesAndStandsUpWhenWoken) {
  Animator* a = Make("Animators/Character");
  ExpectStates(*a, 0, {"Idle", "Sad Idle", "Turn Left", "Turn Right", "Pistol", "Rifle", "Die", "Die2", "Rifle Die",
                       "Rifle Die2", "Rifle Hit", "Rifle Back Hit", "Punch", "Blunt Weapon", "Knife Weapon", "Lying1",
                       "Lying4", "Standing Up1", "Standing Up4"});
  ExpectParameters(*a, {"isAttacking", "isDead", "Speed", "StandingUp", "KnifeWeaponEquipped", "BluntWeaponEquipped"});

  // A fade of no length puts the character in the lying state within the next frame, ready for
  // "StandingUp" to act on.
  a->CrossFade("Lying2", 0.0f);
  e.Tick(0.1f);
  a->SetBool("StandingUp", true);
  e.Tick(0.1f);
  // The transition has begun but is still fading after 0.1 s, so the new state is the next one,
  // not yet the current one.
  EXPECT_EQ(a->GetNextAnimatorStateInfo(0).shortName, "Standing Up2");
  // 30 frames of 0.1 s give 3 s, enough for the stand-up to finish and lead back to "Idle" by
  // itself.
  for (int i = 0; i < 30; ++i) e.Tick(0.1f);
  EXPECT_EQ(a->currentStateName(0), "Idle");

  a->SetFloat("Speed", 3.0f);
  for (int i = 0; i < 10; ++i) e.Tick(0.1f);
  EXPECT_EQ(a->currentStateName(0), "Walk");
  EXPECT_GE(journal.calls.size(), 1u);
  // The journal is not cleared during the test, so this also shows that no other registered
  // operation was called before the first footstep.
  EXPECT_EQ(journal.calls.front(), "FootstepNoise");
}

TEST_F(SampleControllers, PlayerHoldsTheAttackStatesOnTheBaseLayerAndTheShotsOnLayerOne) {
  Animator* a = Make("Animators/Player");
  ExpectStates(*a, 0, {"Idle", "Hook", "Knife", "Axe", "Chest", "Throwing", "Hit360", "Rifle Melee1", "Rifle Melee2",
                       "Level Up", "Die", "Hit1", "Hit4", "Back Hit", "Inspect", "Falling"});
  ExpectStates(*a, 1, {"Pistol", "Pistol Powerful", "Rifle", "Rifle Reload", "Pistol Reload"});
  ExpectParameters(*a, {"isFiring", "RifleEquipped", "PistolEquipped"});

  a->CrossFade("Hook", 0.1f);
  for (int i = 0; i < 5; ++i) e.Tick(0.1f);
  // The whole journal is compared, so the hit must land exactly once within 0.5 s.
  EXPECT_EQ(journal.Joined(), "MeleeAttackDamage");
  // The shot needs no Play call: the two bools alone start the fade to "Rifle" on layer 1, while
  // layer 0 is left to its own state.
  a->SetBool("RifleEquipped", true);
  a->SetBool("isFiring", true);
  e.Tick(0.1f);
  EXPECT_EQ(a->GetNextAnimatorStateInfo(1).shortName, "Rifle");
}

// One attack, followed for 2 s, must strike once, pass 2 as its head and return to "idle battle"
// unasked.
TEST_F(SampleControllers, WormAttacksCallTheDamageEventWithTheirHead) {
  Animator* a = Make("Animators/Worm", true);
  ExpectStates(*a, 0, {"idle battle", "attack 1", "attack 2", "death 1", "death 2"});
  a->CrossFade("attack 2", 0.3f);
  for (int i = 0; i < 20; ++i) e.Tick(0.1f);
  EXPECT_EQ(journal.Joined(), "MeleeAttackDamage(2)");
  EXPECT_EQ(a->currentStateName(0), "idle battle");
}

TEST_F(SampleControllers, AChestLidOpensForwardAndClosesBackward) {
  Animator* a = Make("Animators/Chest");
  ExpectStates(*a, 0, {"Wood", "Metal", "Safe"});
  a->SetFloat("SpeedMultiplier", 1.0f);
  a->Play("Metal", -1, 0.0f);
  for (int i = 0; i < 20; ++i) e.Tick(0.1f);
  // After 2 s of play the time rests at exactly 1, so the open lid stops at its end and does not
  // wrap around.
  EXPECT_DOUBLE_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0);
  a->SetFloat("SpeedMultiplier", -1.0f);
  // Closing has to start from 1: with a negative multiplier time runs down, and 0.25 s later it
  // stands at 0.75. The following 2 s take it to 0, where it stops.
  a->Play("Metal", -1, 1.0f);
  e.Tick(0.25f);
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75, 1e-6);
  for (int i = 0; i < 20; ++i) e.Tick(0.1f);
  EXPECT_DOUBLE_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0);
}

// At speed 2 the first frame plays 0.1 s of the bounce and the second brings it to 0.5 s, past its
// end, so the icon falls back to "Still". The pickup has no such way back and holds its last pose.
// The journal shows both events in that order, one each.
TEST_F(SampleControllers, AnItemIconPlaysPickupAndBounce) {
  Animator* a = Make("Animators/ItemIcon");
  a->speed = 2.0f;
  a->Reset();
  a->Play("ItemBounce");
  e.Tick(0.05f);
  EXPECT_EQ(a->currentStateName(0), "ItemBounce");
  e.Tick(0.2f);
  EXPECT_EQ(a->currentStateName(0), "Still");
  a->Play("ItemPickup");
  e.Tick(1.0f);
  EXPECT_EQ(a->currentStateName(0), "ItemPickup");  // held at its end
  EXPECT_EQ(journal.Joined(), "showItemFrame hideItemFrame");
}

// An icon keeps its animator disabled until a lift or a drop: then it is enabled, given a
// speed, reset and made to play; the lift's event hides the frame once per play.
TEST_F(SampleControllers, AnIconAnimatorPlaysOnlyOnDemand) {
  Animator* a = Make("Animators/ItemIcon");
  a->SetEnabled(false);
  a->Play("ItemPickup");
  for (int i = 0; i < 5; ++i) e.Tick(0.1f);
  EXPECT_EQ(journal.Joined(), "");
  EXPECT_EQ(a->currentStateName(0), "Still");  // the request waits for an advance
  a->SetEnabled(true);
  a->speed = 3.0f;
  // Reset leaves the speed alone: the time checked below is only reached at 3.
  a->Reset();
  a->Play("ItemPickup");
  e.Tick(0.05f);
  EXPECT_EQ(a->currentStateName(0), "ItemPickup");
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75, 1e-5);  // 0.05 s x 3 of 0.2 s
  // This brings the pickup to 0.3 s of its 0.2 s, so it has ended before the next play begins.
  e.Tick(0.05f);
  a->speed = 2.0f;
  a->Reset();
  a->Play("ItemPickup");
  e.Tick(0.01f);
  // One call for each of the two plays made while enabled; the request made while disabled adds
  // none. The second play has run only 0.01 s x 2, so the event lies within the first 0.02 s of
  // the clip.
  EXPECT_EQ(journal.Joined(), "hideItemFrame hideItemFrame");
}

TEST_F(SampleControllers, ThePlayerTemplatesBodyAnimatesAndItsCorpseCopyDiesAlone) {
  GameObject* player = e.resources().Instantiate("Player/Player");
  ASSERT_NE(player, nullptr);
  auto* alive = player->Find("PlayerMain")->GetComponent<Animator>();
  ASSERT_NE(alive, nullptr);
  EXPECT_EQ(alive->controllerPath(), "Animators/Player");
  e.Tick(0.1f);
  alive->CrossFade("Level Up", 0.3f);
  e.Tick(0.1f);
  // Copied 0.1 s into a fade of 0.3 s, so the copy has to take over a transition in progress and
  // not just a current state.
  GameObject* corpse = e.Instantiate(*player);
  auto* dead = corpse->Find("PlayerMain")->GetComponent<Animator>();
  ASSERT_NE(dead, nullptr);
  EXPECT_EQ(dead->GetNextAnimatorStateInfo(0).shortName, "Level Up");  // as the original is now
  dead->CrossFade("Die", 0.3f);
  // 0.5 s outlasts both fades, so each animator has settled. That the two differ shows the copy
  // keeps its own playback state.
  for (int i = 0; i < 5; ++i) e.Tick(0.1f);
  EXPECT_EQ(dead->currentStateName(0), "Die");
  EXPECT_EQ(alive->currentStateName(0), "Level Up");
}

}  // namespace engine::test
