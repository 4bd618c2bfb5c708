/*
 * Drives an Animator through engine frames and checks which states it holds and which state hooks
 * it calls, in order. A test makes requests (CrossFade, Play, a changed parameter), and
 * Engine::Tick then applies them and advances time, while hooks write to a shared journal: "+Idle"
 * for an enter, "-Idle" for an exit, a suffix "@1" for layer 1. Start() comes before the requests
 * where the enters of the default states should stay out of the expected text. Two table-driven
 * suites cover cases that differ in requests and frame times; the AnimatorHooks tests read small
 * controllers from JSON with hook classes defined here.
 */
#include "engine/anim/Animator.hpp"

#include <functional>

#include "engine/EngineTypes.hpp"
#include "engine/anim/AnimationSystem.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Routine.hpp"
#include "tests/engine/anim/AnimFixture.hpp"

namespace engine::test {

// Cross-fades by state name: what is playing and fading in afterwards, and the hooks called.
struct CrossFadeCase {
  // Becomes the gtest case name through the generator at the end of the suite, so it must be
  // unique and made of letters, digits or underscores.
  const char* name;
  // Does its own ticking after Start(), because the cases differ in how many frames pass and
  // whether a request comes between them.
  std::function<void(Animator&, Engine&)> run;
  // Expected on layer 0, even for the two Pistol cases that change layer 1; there it stays "Idle",
  // which shows that the layers do not disturb each other.
  const char* current;
  const char* next;  // "" when no fade runs
  // Entries of the whole run joined by spaces. Their order is part of the check: "-Idle +Axe" is a
  // switch without overlap, "+Axe -Idle" a fade that held both states for a while.
  const char* hooks;
};

// Axe, Idle: looping states without events; Hit plays once and calls "Done" at its end.
inline void PrintTo(const CrossFadeCase& c, std::ostream* os) { *os << c.name; }
class CrossFades : public AnimTest, public ::testing::WithParamInterface<CrossFadeCase> {};

TEST_P(CrossFades, Case) {
  const CrossFadeCase& c = GetParam();
  // Enters the default states and leaves the journal empty, so the expected hooks begin with what
  // the case itself causes.
  Start();
  c.run(*animator, e);
  EXPECT_EQ(animator->currentStateName(0), c.current);
  // With no fade running the info has an empty short name, which is why the table can use "" for
  // that.
  EXPECT_EQ(animator->GetNextAnimatorStateInfo(0).shortName, c.next);
  EXPECT_EQ(journal.Joined(), c.hooks);
}

// A fade ends in the frame in which the ticked time reaches its length: after 0.1 s of a 0.3 s
// fade Idle is still current and Axe is next, and after 0.1 + 0.25 = 0.35 s Axe is current and
// Idle has been exited. A request waits for a tick, but that tick may have zero time: it then
// starts the fade or makes the switch without moving the fade along.
INSTANTIATE_TEST_SUITE_P(
    Animator, CrossFades,
    ::testing::Values(
        CrossFadeCase{"ZeroSecondsSwitchesAtOnceExitBeforeEnter",
                      [](Animator& a, Engine& e) { a.CrossFade("Axe", 0.0f); e.Tick(0.1f); }, "Axe", "", "-Idle +Axe"},
        CrossFadeCase{"AFadeEntersAtItsStart",
                      [](Animator& a, Engine& e) { a.CrossFade("Axe", 0.3f); e.Tick(0.1f); }, "Idle", "Axe", "+Axe"},
        CrossFadeCase{"AFadeExitsTheOldStateAtItsEnd",
                      [](Animator& a, Engine& e) { a.CrossFade("Axe", 0.3f); e.Tick(0.1f); e.Tick(0.25f); },
                      "Axe", "", "+Axe -Idle"},
        CrossFadeCase{"TheRequestWaitsForTheNextAdvance",
                      [](Animator& a, Engine&) { a.CrossFade("Axe", 0.0f); }, "Idle", "", ""},
        CrossFadeCase{"ToTheStatePlayingIsIgnored",
                      [](Animator& a, Engine& e) { for (int i = 0; i < 3; ++i) { a.CrossFade("Idle", 0.3f); e.Tick(0.1f); } },
                      "Idle", "", ""},
        CrossFadeCase{"ToTheStateFadingInEveryFrameDoesNotRestartIt",
                      [](Animator& a, Engine& e) {
                        // The frames add up to 0.35 s, past the 0.3 s fade. If the repeated
                        // request restarted the fade, the last frame would have brought it just
                        // 0.15 s along and Idle would still be current.
                        for (float dt : {0.1f, 0.1f, 0.15f}) { a.CrossFade("Axe", 0.3f); e.Tick(dt); }
                      },
                      "Axe", "", "+Axe -Idle"},
        CrossFadeCase{"ANonLoopingStateAskedEveryFramePlaysThroughThenRestarts",
                      [](Animator& a, Engine& e) { for (int i = 0; i < 5; ++i) { a.CrossFade("Hit", 0.0f); e.Tick(0.25f); } },
                      "Hit", "", "-Idle +Hit Done -Hit +Hit"},
        CrossFadeCase{"BackToTheStateFadingOutTurnsTheFadeRound",
                      [](Animator& a, Engine& e) {
                        // Leaves the fade a third of the way in: Idle is current and still held,
                        // and Axe has been entered.
                        a.CrossFade("Axe", 0.3f); e.Tick(0.1f);
                        // Idle was not exited yet, so turning back calls no "+Idle". The 0.1 +
                        // 0.15 = 0.25 s that follow outlast the new 0.2 s fade, at whose end Axe
                        // is the one exited.
                        a.CrossFade("Idle", 0.2f); e.Tick(0.1f); e.Tick(0.15f);
                      },
                      "Idle", "", "+Axe -Axe"},
        CrossFadeCase{"AThirdStateDuringAFadeLeavesTheOneFadingOutAtOnce",
                      [](Animator& a, Engine& e) {
                        // Both Idle and Axe are held when the third state is asked for.
                        a.CrossFade("Axe", 0.3f); e.Tick(0.1f);
                        // A layer holds two states at a time, so Idle is exited to make room, Axe
                        // takes its place as the one fading out, and Hit is entered. No "-Axe"
                        // follows, as 0.1 s of the new 0.3 s fade has passed.
                        a.CrossFade("Hit", 0.3f); e.Tick(0.1f);
                      },
                      "Axe", "Hit", "+Axe -Idle +Hit"},
        CrossFadeCase{"TheLastRequestOfAFrameWins",
                      [](Animator& a, Engine& e) { a.CrossFade("Hit", 0.0f); a.CrossFade("Axe", 0.0f); e.Tick(0.1f); },
                      "Axe", "", "-Idle +Axe"},
        CrossFadeCase{"ARequestAppliesInAFrameOfZeroTime",
                      [](Animator& a, Engine& e) { a.CrossFade("Axe", 0.0f); e.Tick(0.0f); }, "Axe", "", "-Idle +Axe"},
        CrossFadeCase{"AFadeDoesNotMoveInAFrameOfZeroTime",
                      [](Animator& a, Engine& e) { a.CrossFade("Axe", 0.1f); for (int i = 0; i < 5; ++i) e.Tick(0.0f); },
                      "Idle", "Axe", "+Axe"},
        CrossFadeCase{"PlayingThePlayingStateJumpsWithoutHooks",
                      [](Animator& a, Engine& e) { a.Play("Idle", 0, 0.5f); e.Tick(0.0f); }, "Idle", "", ""},
        CrossFadeCase{"PlayDuringAFadeLeavesWhatElseIsHeld",
                      [](Animator& a, Engine& e) { a.CrossFade("Axe", 0.3f); e.Tick(0.1f); a.Play("Hit"); e.Tick(0.1f); },
                      "Hit", "", "+Axe -Idle -Axe +Hit"},
        CrossFadeCase{"AnotherLayerKeepsItsOwnState",
                      [](Animator& a, Engine& e) { a.CrossFade("Pistol", 0.0f, 1); e.Tick(0.1f); }, "Idle", "", "-Empty@1 +Pistol@1"},
        CrossFadeCase{"LayerMinusOneFindsTheLayerThatHasTheState",
                      [](Animator& a, Engine& e) { a.CrossFade("Pistol", 0.0f); e.Tick(0.1f); }, "Idle", "", "-Empty@1 +Pistol@1"},
        CrossFadeCase{"AMissingStateChangesNothing",
                      [](Animator& a, Engine& e) { a.CrossFade("Nope", 0.1f); a.CrossFade("Axe", 0.0f, 1); e.Tick(0.1f); },
                      "Idle", "", ""}),
    [](const ::testing::TestParamInfo<CrossFadeCase>& info) { return std::string(info.param.name); });

// When state hooks are called: the journal frame by frame ("|" between frames).
struct HookCase {
  const char* name;
  // Runs after Start() and before the first tick, so its requests and parameters take effect in
  // frame 0.
  std::function<void(Animator&)> before;  // before the first frame
  // Seconds per tick. The number of entries also fixes the number of "|" in the expected text, one
  // fewer than the frames.
  std::vector<float> frames;
  // Gets the index of the frame just ticked, so a case can act after one chosen frame; nullptr
  // when there is nothing to do.
  std::function<void(Animator&, int frame)> between;  // after each frame
  // A frame without hooks leaves nothing between its bars, so "+Walk |  | -Idle" has two spaces in
  // the middle for the silent second frame.
  const char* hooks;
};

inline void PrintTo(const HookCase& c, std::ostream* os) { *os << c.name; }
class StateHooks : public AnimTest, public ::testing::WithParamInterface<HookCase> {};

TEST_P(StateHooks, Case) {
  const HookCase& c = GetParam();
  Start();
  // A std::function made from nullptr is empty, and calling it would throw std::bad_function_call;
  // hence the test here and for c.between.
  if (c.before) c.before(*animator);
  std::string seen;
  for (std::size_t i = 0; i < c.frames.size(); ++i) {
    e.Tick(c.frames[i]);
    // Hooks() returns the journal and empties it, so each part holds the calls of its own frame.
    // It must be read before c.between runs, or hooks called from there would count for this
    // frame.
    seen += (i ? " | " : "") + Hooks();
    if (c.between) c.between(*animator, static_cast<int>(i));
  }
  EXPECT_EQ(seen, c.hooks);
}

// In the exit-time case the frames add up to 0.5, 0.9 and 1.1 s, and Attack reaches its end in the
// third: the clip's "Done" comes first, then the exit, then the enter of Idle. In the case of the
// waiting any-state transition, isDead is set after frame 0 while Walk fades in; the 0.3 s of
// frame 1 end that fade, and Die is entered in frame 2. The trigger case ends with an empty frame,
// which shows that the trigger was used up.
INSTANTIATE_TEST_SUITE_P(
    Animator, StateHooks,
    ::testing::Values(
        HookCase{"AParameterFadeEntersAtOnceAndExitsWhenItEnds", [](Animator& a) { a.SetBool("walking", true); },
                 {0.1f, 0.1f, 0.2f}, nullptr, "+Walk |  | -Idle"},
        HookCase{"AnExitTimeTransitionLeavesAtTheEnd", [](Animator& a) { a.CrossFade("Attack", 0.0f); },
                 {0.5f, 0.4f, 0.2f}, nullptr, "-Idle +Attack |  | Done -Attack +Idle"},
        HookCase{"AnAnyStateTransitionFiresOnceForItsTrigger", [](Animator& a) { a.SetTrigger("Attack"); },
                 {0.05f, 0.1f, 1.0f, 0.1f}, nullptr, "+Attack | -Idle | Done -Attack +Idle | "},
        HookCase{"AnAnyStateTransitionWaitsForARunningFadeToEnd",
                 [](Animator& a) { a.SetBool("walking", true); }, {0.1f, 0.3f, 0.1f},
                 [](Animator& a, int f) { if (f == 0) a.SetBool("isDead", true); }, "+Walk | -Idle | -Walk +Die"},
        HookCase{"ZeroTimeCallsNoTransitionHooks", [](Animator& a) { a.SetBool("walking", true); a.SetTrigger("Attack"); },
                 {0.0f, 0.0f}, nullptr, " | "},
        HookCase{"ADisabledAnimatorCallsNoHooksUntilEnabled",
                 [](Animator& a) { a.SetEnabled(false); a.CrossFade("Hit", 0.0f); }, {0.1f, 0.1f},
                 [](Animator& a, int) { a.SetEnabled(true); }, " | -Idle +Hit"},
        HookCase{"ResetCallsNoExitAndEntersTheDefaultsAgain",
                 [](Animator& a) { a.CrossFade("Axe", 0.0f); }, {0.1f, 0.1f},
                 [](Animator& a, int f) { if (f == 0) a.Reset(); }, "-Idle +Axe | +Idle +Empty@1"},
        HookCase{"EachLayerCallsItsOwnHooks",
                 [](Animator& a) { a.CrossFade("Pistol", 0.2f, 1); a.CrossFade("Hit", 0.0f, 0); }, {0.1f, 0.1f},
                 nullptr, "-Idle +Hit +Pistol@1 | -Empty@1"}),
    [](const ::testing::TestParamInfo<HookCase>& info) { return std::string(info.param.name); });

// Repeats four kinds of bad call three times and expects one log line for each, so a mistake made
// every frame does not flood the log. A parameter counts as missing when its type differs from the
// one asked for.
TEST_F(AnimTest, AMissingStateOrParameterIsLoggedOncePerName) {
  Start();
  LogCapture log;
  for (int i = 0; i < 3; ++i) {
    animator->CrossFade("Nope", 0.1f);
    animator->SetBool("nope", true);
    animator->SetFloat("walking", 1.0f);  // a bool, not a float
    // The state exists but the layer does not, which is reported as a missing layer and not as a
    // missing state.
    animator->Play("Idle", 7);
  }
  // Requests wait for a tick, so without this one a wrongly accepted CrossFade or Play would go
  // unnoticed in the state check below.
  e.Tick(0.1f);
  EXPECT_EQ(log.Count("no state 'Nope'"), 1u);
  EXPECT_EQ(log.Count("no bool parameter 'nope'"), 1u);
  EXPECT_EQ(log.Count("no float parameter 'walking'"), 1u);
  EXPECT_EQ(log.Count("no layer 7"), 1u);
  // The float written to "walking" did not leak into the bool of that name.
  EXPECT_FALSE(animator->GetBool("walking"));
  EXPECT_EQ(animator->currentStateName(0), "Idle");
}

// Leaves out Start() on purpose, since the first advance is what it checks. The default state can
// be read before that, but its enter hook waits for the tick, even one of zero time, and is called
// once.
TEST_F(AnimTest, TheDefaultStatesAreEnteredAtTheFirstAdvanceWithTheirShortNameAndLayer) {
  EXPECT_EQ(animator->currentStateName(0), "Idle");  // before any advance
  EXPECT_EQ(Hooks(), "");
  e.Tick(0.0f);
  EXPECT_EQ(Hooks(), "+Idle +Empty@1");
  e.Tick(0.1f);
  EXPECT_EQ(Hooks(), "");
}

// Follows one animator through a chain of transitions; each step starts from the state the step
// before it ended in, so the order of the blocks matters.
TEST_F(AnimTest, TransitionsFollowBoolIntAndTriggerParametersAndExitTime) {
  Start();
  animator->SetBool("walking", true);
  e.Tick(0.1f);
  EXPECT_EQ(Hooks(), "+Walk");
  EXPECT_TRUE(animator->IsInTransition(0));
  // Ends the fade that the 0.1 s before left running; Idle is exited at that point and not when
  // Walk was entered.
  e.Tick(0.3f);
  EXPECT_EQ(Hooks(), "-Idle");
  animator->SetBool("walking", false);
  e.Tick(0.1f);
  // Exit before enter within one frame: the way back to Idle switches without a fade, unlike the
  // way to Walk.
  EXPECT_EQ(Hooks(), "-Walk +Idle");

  animator->SetInteger("Weapon", 3);
  e.Tick(0.1f);
  EXPECT_EQ(Hooks(), "-Idle +Axe");
  EXPECT_EQ(animator->GetInteger("Weapon"), 3);

  // A trigger fires one transition and is used up; the attack leaves at its end (exit time 1).
  animator->SetTrigger("Attack");
  // Too short to finish the fade into Attack, so the exit of Axe shows up a frame later.
  e.Tick(0.05f);
  EXPECT_EQ(Hooks(), "+Attack");
  e.Tick(0.1f);
  EXPECT_EQ(Hooks(), "-Axe");
  // Brings Attack to 0.05 + 0.1 + 0.5 = 0.65 s, before its end; the next 0.5 s take it to 1.15 s
  // and past it.
  e.Tick(0.5f);
  EXPECT_EQ(Hooks(), "");
  e.Tick(0.5f);
  EXPECT_EQ(Hooks(), "Done -Attack +Idle");
  // Weapon was still 3, the value that led from Idle to Axe above, so it is set back before the
  // next frame.
  animator->SetInteger("Weapon", 0);
  // If the trigger were still set, this frame would enter Attack again; an empty journal shows
  // that it was spent.
  e.Tick(1.0f);
  EXPECT_EQ(Hooks(), "");
  EXPECT_EQ(animator->currentStateName(0), "Idle");
}

// isDead stays true for the whole 2 s, so its any-state condition holds in each frame. A single
// "+Die" and a single "Done" show that Die is not entered anew while it is the current state.
TEST_F(AnimTest, AnAnyStateTransitionSkipsItsTargetWhileItPlays) {
  Start();
  animator->SetBool("isDead", true);
  for (int i = 0; i < 4; ++i) e.Tick(0.5f);
  EXPECT_EQ(Hooks(), "-Idle +Die Done");
  EXPECT_EQ(animator->currentStateName(0), "Die");
}

TEST_F(AnimTest, ResetGoesBackToTheDefaultsWithoutHooksAndEntersThemAgain) {
  Start();
  animator->SetBool("isDead", true);
  // Both any-state conditions hold in the next frame and Die is the one taken, which leaves the
  // trigger set for Reset to clear.
  animator->SetTrigger("Attack");
  e.Tick(0.1f);
  // Stays pending, as no tick comes before Reset. This makes three things to drop: the request,
  // the trigger and the bool.
  animator->CrossFade("Turn", 0.0f);
  // Also empties the journal, so the check after Reset sees the calls of Reset alone.
  EXPECT_EQ(Hooks(), "-Idle +Die");
  animator->Reset();
  EXPECT_EQ(animator->currentStateName(0), "Idle");
  EXPECT_FALSE(animator->GetBool("isDead"));
  EXPECT_EQ(Hooks(), "");
  e.Tick(0.1f);
  EXPECT_EQ(Hooks(), "+Idle +Empty@1");  // the dropped cross-fade and trigger do nothing
}

// The playback rate is the product of the animator's speed and the state's speed, here scaled by a
// parameter: 0.5 s * 2 * 0.5 = 0.5 s of a 2 s clip, a normalized time of 0.25.
TEST_F(AnimTest, PlaybackSpeedAndTheSpeedParameterScaleTime) {
  Start();
  animator->Play("Lid");  // 2 s clip
  animator->speed = 2.0f;
  animator->SetFloat("SpeedMultiplier", 0.5f);
  e.Tick(0.5f);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25, 1e-6);
  // The state info reports the state's own speed with the parameter applied; the animator's factor
  // of 2 is not part of it.
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).speed, 0.5f);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 2.0f);
  // Speed 0 holds the pose: a whole second passes and the normalized time stays at 0.25.
  animator->speed = 0.0f;
  e.Tick(1.0f);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25, 1e-6);
}

// Makes the request in Update and reads the state in LateUpdate of the same tick. Seeing "Turn"
// there proves that the animation pass lies between the two; in any other place LateUpdate would
// still see "Idle".
TEST_F(AnimTest, TheAnimationPhaseRunsAfterUpdateAndBeforeLateUpdate) {
  class Driver : public Behaviour {
   public:
    Animator* animator = nullptr;
    std::string seenInUpdate, seenInLate;
   protected:
    void Update() override {
      seenInUpdate = animator->currentStateName(0);
      animator->CrossFade("Turn", 0.0f);
    }
    void LateUpdate() override { seenInLate = animator->currentStateName(0); }
  };
  auto* d = go->AddComponent<Driver>();
  d->animator = animator;
  e.Tick(0.1f);
  EXPECT_EQ(d->seenInUpdate, "Idle");
  EXPECT_EQ(d->seenInLate, "Turn");
}

// A routine resumed this frame runs before the animation pass, which sees its request.
Routine AttackNextFrame(Handle<Animator> animator) {
  co_await NextFrame{};
  if (Animator* a = animator.Get()) a->CrossFade("Hit", 0.0f);
}

TEST_F(AnimTest, TheAnimationPassRunsAfterTheRoutinesOfTheFrame) {
  Start();
  auto* owner = go->AddComponent<Behaviour>();
  owner->StartRoutine(AttackNextFrame(Handle<Animator>(animator)));
  // Starting the routine runs it up to its first co_await, so no request has been made yet.
  EXPECT_EQ(animator->currentStateName(0), "Idle");
  e.Tick(0.1f);  // the routine resumes in this frame's routine step, the pass follows
  EXPECT_EQ(Hooks(), "-Idle +Hit");
  EXPECT_EQ(animator->currentStateName(0), "Hit");
}

// The copy takes over controller, speed, parameters, both states of a running fade and their
// times, but calls no enter hooks for states it is already in.
TEST_F(AnimTest, ALiveCopyPlaysOnFromWhereTheOriginalIsWithItsOwnHooks) {
  RegisterEngineTypes(e.types());
  Start();
  animator->CrossFade("Axe", 0.0f);
  animator->SetInteger("Weapon", 5);
  animator->speed = 0.5f;
  e.Tick(1.0f);
  // The 2 s fade is long enough to be still running when the copy is made, so there are two states
  // to carry over.
  animator->CrossFade("Hit", 2.0f);
  e.Tick(0.5f);
  EXPECT_EQ(Hooks(), "-Idle +Axe +Hit");

  GameObject* copy = e.Instantiate(*go);
  auto* copied = copy->GetComponent<Animator>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->controller(), animator->controller());
  EXPECT_FLOAT_EQ(copied->speed, 0.5f);
  EXPECT_EQ(copied->GetInteger("Weapon"), 5);
  EXPECT_EQ(copied->currentStateName(0), "Axe");
  EXPECT_EQ(copied->GetNextAnimatorStateInfo(0).shortName, "Hit");
  // At speed 0.5, Axe has played 1.0 * 0.5 + 0.5 * 0.5 = 0.75 s, which is 0.75 of its clip.
  EXPECT_NEAR(copied->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75, 1e-6);
  EXPECT_EQ(Hooks(), "");

  copied->CrossFade("Die", 0.0f);  // the copy's own hooks; the original plays on
  e.Tick(0.1f);
  // Cutting to Die makes the copy leave both states it held, which needs the hooks it got as its
  // own. The original adds nothing, since its fade is still running.
  EXPECT_EQ(Hooks(), "-Axe -Hit +Die");
  EXPECT_EQ(animator->currentStateName(0), "Axe");
  EXPECT_EQ(copied->currentStateName(0), "Die");
}

// Asks for Turn while disabled, then checks that a disabled component and an inactive object each
// hold the request back. It takes effect in the first tick with both on.
TEST_F(AnimTest, ADisabledAnimatorOrInactiveObjectDoesNotAdvance) {
  Start();
  animator->SetEnabled(false);
  animator->CrossFade("Turn", 0.0f);
  e.Tick(0.1f);
  EXPECT_EQ(animator->currentStateName(0), "Idle");
  animator->SetEnabled(true);
  go->SetActive(false);
  e.Tick(0.1f);
  EXPECT_EQ(animator->currentStateName(0), "Idle");
  go->SetActive(true);
  e.Tick(0.1f);
  EXPECT_EQ(animator->currentStateName(0), "Turn");  // the request waited
  // Being disabled and inactive in between did not register the animator twice or drop it.
  EXPECT_EQ(AnimationSystem::Of(e).animatorCount(), 1u);
}

// A hook that destroys its object, and one that cross-fades: neither breaks the pass.
class DestroyingHook : public StateMachineBehaviour {
 public:
  void OnStateEnter(Animator& a, const AnimatorStateInfo&, int) override { a.gameObject().engine().Destroy(&a.gameObject()); }
};
// Its request comes while the animator is in the middle of the switch that called this exit hook.
class FadingHook : public StateMachineBehaviour {
 public:
  void OnStateExit(Animator& a, const AnimatorStateInfo&, int) override { a.CrossFade("Hit", 0.0f); }
};

// Two animators do the same thing in one pass, so the first one's object is destroyed while the
// second is still to be advanced. Both must still end up destroyed.
TEST(AnimatorHooks, AHookMayDestroyTheObjectOrAskForAnotherStateMidPass) {
  Engine e;
  // Registered before the controller is read, because Read gets this registry and the JSON names
  // the hooks by these strings.
  StateMachineBehaviour::Register<DestroyingHook>(e.types(), "DestroyingHook");
  StateMachineBehaviour::Register<FadingHook>(e.types(), "FadingHook");
  auto controller = AnimatorController::Read(nlohmann::json::parse(R"({
    "clips": [{"name": "C", "length": 1, "loop": true}],
    "layers": [{"name": "L", "states": [
      {"name": "A", "clip": "C", "behaviours": ["FadingHook"]}, {"name": "B", "clip": "C", "behaviours": ["DestroyingHook"]},
      {"name": "Hit", "clip": "C"}]}]})"), "t.json", e.types());
  auto* a = e.CreateObject("One")->AddComponent<Animator>();
  auto* b = e.CreateObject("Two")->AddComponent<Animator>();
  a->SetController(controller);
  b->SetController(controller);
  // Enters A, the first state listed, so that there is a state with an exit hook to leave.
  e.Tick(0.1f);
  a->CrossFade("B", 0.0f);
  b->CrossFade("B", 0.0f);
  // Taken while both animators exist: after the tick the raw pointers must not be used, whereas a
  // handle can be asked whether its target is gone.
  Handle<Animator> ha(a), hb(b);
  e.Tick(0.1f);  // both leave A (asking for Hit) and enter B (destroying themselves)
  EXPECT_FALSE(ha.Get());
  EXPECT_FALSE(hb.Get());
  // A further pass after the destruction, which must run with no animators left.
  e.Tick(0.1f);
  EXPECT_EQ(AnimationSystem::Of(e).animatorCount(), 0u);
}

// What a hook is told: its own animator, the state's short name, layer, time and clip.
struct Seen {
  Animator* animator;
  // Held by value, because the hook gets a reference and the record is read after the hook has
  // returned.
  AnimatorStateInfo state;
  int layer;
  bool enter;
};
// Global because the engine makes the hook objects from their registered name and the test has no
// pointer to them. Both animators append here, so a test must clear it first.
std::vector<Seen> gSeen;
class InfoHook : public StateMachineBehaviour {
 public:
  void OnStateEnter(Animator& a, const AnimatorStateInfo& s, int layer) override { gSeen.push_back({&a, s, layer, true}); }
  void OnStateExit(Animator& a, const AnimatorStateInfo& s, int layer) override { gSeen.push_back({&a, s, layer, false}); }
};

TEST(AnimatorHooks, AHookIsToldItsAnimatorTheStateAndTheLayer) {
  Engine e;
  // Raises the cap on frame time so that the half-second ticks below are not cut short.
  e.SetMaxFrameTime(10.0f);
  StateMachineBehaviour::Register<InfoHook>(e.types(), "InfoHook");
  auto controller = AnimatorController::Read(nlohmann::json::parse(R"({
    "clips": [{"name": "Long", "length": 4, "loop": true}],
    "layers": [{"name": "Base", "states": [{"name": "Idle", "clip": "Long"}]},
               {"name": "Upper", "states": [{"name": "Aim", "clip": "Long", "speed": 2, "behaviours": ["InfoHook"]},
                                            {"name": "Rest", "clip": "Long"}]}]})"), "t.json", e.types());
  auto* one = e.CreateObject("One")->AddComponent<Animator>();
  auto* two = e.CreateObject("Two")->AddComponent<Animator>();
  one->SetController(controller);
  two->SetController(controller);
  gSeen.clear();
  e.Tick(0.0f);
  // One entry per animator: Aim is the one state with a hook, and Idle on the other layer reports
  // nothing. The order is that in which the animators were created.
  ASSERT_EQ(gSeen.size(), 2u);
  EXPECT_EQ(gSeen[0].animator, one);
  EXPECT_EQ(gSeen[1].animator, two);
  EXPECT_TRUE(gSeen[0].enter);
  EXPECT_EQ(gSeen[0].state.shortName, "Aim");
  EXPECT_EQ(gSeen[0].layer, 1);
  // The clip's length as written, not divided by the state's speed of 2.
  EXPECT_FLOAT_EQ(gSeen[0].state.length, 4.0f);
  EXPECT_FLOAT_EQ(gSeen[0].state.speed, 2.0f);
  EXPECT_TRUE(gSeen[0].state.loop);

  gSeen.clear();
  one->CrossFade("Rest", 1.0f, 1);
  e.Tick(0.5f);
  EXPECT_TRUE(gSeen.empty());  // Rest has no hook; Aim is still fading out
  // Completes the 1 s fade exactly, so Aim is exited in this frame.
  e.Tick(0.5f);
  ASSERT_EQ(gSeen.size(), 1u);
  EXPECT_FALSE(gSeen[0].enter);
  EXPECT_EQ(gSeen[0].animator, one);
  EXPECT_NEAR(gSeen[0].state.normalizedTime, 0.5, 1e-6);  // 1 s at speed 2 of a 4 s clip
}

}  // namespace engine::test
