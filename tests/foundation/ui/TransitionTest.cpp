/*
 * Runs the Transition tweens as routines on an engine stepped by hand and checks the value at each
 * frame, the moment completion is announced, and what happens when a tween is cut short. Kinds()
 * pairs each way of making a tween with a function that turns the target's state into a share from
 * 0 to 1, so the same timing checks serve fades, scaling and moves. Starts and completions arrive
 * through startEvent and completedEvent, which belong to Transition and not to an engine; the
 * fixture therefore subscribes its recording listeners in SetUp and takes them off again in
 * TearDown.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/canvas/CanvasGroup.hpp"
#include "engine/canvas/Image.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "foundation/ui/Transition.hpp"

namespace {

using engine::GameObject;
using engine::Routine;

// Needs no code of its own: it is there to run routines. A tween lives on the behaviour that
// started it and ends when that behaviour is destroyed or deactivated.
class Owner : public engine::Behaviour {};

// Writes "name:object" for every start or completion it hears.
class Listener : public engine::Behaviour {
 public:
  std::vector<std::string> heard;
  void Heard(const std::string& name, GameObject* obj) { heard.push_back(name + ":" + (obj ? obj->name() : "none")); }
};

// Frames of 1/8 s against tweens of 1/2 s: exact in binary, one step per frame.
constexpr float kDt = 0.125f;
// Four frames long, so a tween covers a quarter of its way per frame.
constexpr float kDuration = 0.5f;

class TransitionTest : public ::testing::Test {
 protected:
  engine::Engine e;
  Owner* owner = e.CreateObject("Owner")->AddComponent<Owner>();
  Listener* completions = e.CreateObject("Completions")->AddComponent<Listener>();
  Listener* starts = e.CreateObject("Starts")->AddComponent<Listener>();
  // Kept as members so that TearDown can hand Remove the same values SetUp added. They are bound
  // to the two listeners, which therefore have to be declared above them.
  TransitionEvent onCompleted{completions, &Listener::Heard};
  TransitionEvent onStarted{starts, &Listener::Heard};

  void SetUp() override {
    Transition::completedEvent.Add(onCompleted);
    Transition::startEvent.Add(onStarted);
  }
  // Runs before the fixture's members are destroyed, so the engine and both listeners still exist
  // when they are unsubscribed.
  void TearDown() override {
    Transition::completedEvent.Remove(onCompleted);
    Transition::startEvent.Remove(onStarted);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) e.Tick(kDt);
  }
};

// How far along a kind of tween is (0 at its start value, 1 at its final one) and how to make it.
struct Kind {
  // Also the name the completion event has to carry, which is why the image and the group version
  // are both called FadeIn.
  const char* name;
  std::function<Routine(engine::Engine&, GameObject*&, float)> make;  // makes the target, returns the tween
  // May hold checks of its own, such as unchanged colour or equal axes, which then run at each
  // frame sampled.
  std::function<float(GameObject&)> share;
};

std::vector<Kind> Kinds() {
  return {
      {"FadeIn",
       [](engine::Engine& e, GameObject*& target, float duration) {
         target = e.CreateObject("Target");
         auto* img = target->AddComponent<engine::Image>();
         // Alpha 0 makes the share start at 0. The colour channels differ from one another and
         // from alpha, so a tween writing the wrong channel shows up.
         img->color = {0.2f, 0.4f, 0.6f, 0.0f};
         return Transition::FadeIn(img, duration);
       },
       [](GameObject& t) {
         const engine::Color c = t.GetComponent<engine::Image>()->color;
         EXPECT_FLOAT_EQ(c.g, 0.4f);  // colour kept, only alpha moves
         return c.a;
       }},
      {"FadeIn",
       [](engine::Engine& e, GameObject*& target, float duration) {
         target = e.CreateObject("Target");
         auto* group = target->AddComponent<engine::CanvasGroup>();
         // A new group has alpha 1, which the FadeOut entry below relies on; without this line the
         // fade would have no way to go.
         group->alpha = 0.0f;
         return Transition::FadeIn(group, duration);
       },
       [](GameObject& t) { return t.GetComponent<engine::CanvasGroup>()->alpha; }},
      {"FadeOut",
       [](engine::Engine& e, GameObject*& target, float duration) {
         target = e.CreateObject("Target");
         return Transition::FadeOut(target->AddComponent<engine::CanvasGroup>(), duration);
       },
       [](GameObject& t) { return 1.0f - t.GetComponent<engine::CanvasGroup>()->alpha; }},
      {"Scale",
       [](engine::Engine& e, GameObject*& target, float duration) {
         target = e.CreateObject("Target");
         target->transform().SetLocalScale({2.0f, 1.0f, 1.0f});  // every axis starts from x
         return Transition::Scale(&target->transform(), 0.5f, duration);
       },
       [](GameObject& t) {
         const glm::vec3 s = t.transform().localScale();
         EXPECT_FLOAT_EQ(s.y, s.x);
         EXPECT_FLOAT_EQ(s.z, s.x);
         // From 2 down to 0.5 is a way of 1.5, so a scale of 1.25 gives 0.75 / 1.5 = 0.5.
         return (2.0f - s.x) / 1.5f;
       }},
      {"Move",
       [](engine::Engine& e, GameObject*& target, float duration) {
         GameObject* parent = e.CreateObject("Parent");
         // The parent's offset tells world from local positions: the target starts at world x 100
         // and has to reach 108, a way of 8.
         parent->transform().SetLocalPosition({100.0f, 0.0f, 0.0f});
         target = e.CreateObject("Target", parent);
         return Transition::Move(&target->transform(), {108.0f, 0.0f, 0.0f}, duration);
       },
       [](GameObject& t) { return (t.transform().position().x - 100.0f) / 8.0f; }},
      {"MoveLocal",
       [](engine::Engine& e, GameObject*& target, float duration) {
         GameObject* parent = e.CreateObject("Parent");
         // The same offset with a local goal: taking 8 for a world position would send the target
         // to local x -92 and the share to -11.5.
         parent->transform().SetLocalPosition({100.0f, 0.0f, 0.0f});
         target = e.CreateObject("Target", parent);
         return Transition::MoveLocal(&target->transform(), {8.0f, 0.0f, 0.0f}, duration);
       },
       [](GameObject& t) { return t.transform().localPosition().x / 8.0f; }},
  };
}

TEST_F(TransitionTest, EachTweenReachesItsFinalValueAfterItsDurationThenCompletesOnce) {
  // The value set at a step uses the time elapsed before it: the start value twice, then a
  // quarter per frame; the final value at the step that has seen the whole duration, and the
  // completion one step later.
  const float expected[] = {0.0f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.0f};
  for (const Kind& kind : Kinds()) {
    SCOPED_TRACE(std::string(kind.name));
    // The listener outlives each turn of the loop, so its list is emptied here. The starts list is
    // left alone on purpose, as the check after the loop covers the whole run.
    completions->heard.clear();
    GameObject* target = nullptr;
    Routine tween = kind.make(e, target, kDuration);
    owner->StartRoutine(std::move(tween));
    // StartRoutine has already run the first step by the time it returns, so the start value can
    // be read before a frame has passed.
    EXPECT_FLOAT_EQ(kind.share(*target), expected[0]);
    for (int frame = 1; frame <= 5; ++frame) {
      Frames(1);
      // Frame 2 shows the 0.125 s that had gone by at frame 1: 0.125 / 0.5 = 0.25. Frame 5 shows
      // 0.5 / 0.5 = 1, and completion must still be outstanding.
      EXPECT_NEAR(kind.share(*target), expected[frame], 1e-5f) << "frame " << frame;
      EXPECT_TRUE(completions->heard.empty());
    }
    Frames(1);
    EXPECT_EQ(completions->heard, std::vector<std::string>{std::string(kind.name) + ":Target"});
    // More frames than the tween needs, to catch a second completion or a value that drifts on
    // after the end.
    Frames(5);
    EXPECT_EQ(completions->heard.size(), 1u);
    EXPECT_FLOAT_EQ(kind.share(*target), 1.0f);
    // The two moves create a parent for their target; destroying that parent takes the target with
    // it, so the next kind starts without leftovers.
    e.DestroyImmediate(target->parent() ? target->parent() : target);
  }
  EXPECT_EQ(starts->heard, std::vector<std::string>{"MoveLocal:Target"});  // only MoveLocal announces starts
}

TEST_F(TransitionTest, ZeroOrNegativeDurationSetsTheFinalValueAndCompletesAtOnce) {
  for (float duration : {0.0f, -1.0f}) {
    for (const Kind& kind : Kinds()) {
      SCOPED_TRACE(std::string(kind.name) + " over " + std::to_string(duration));
      completions->heard.clear();
      GameObject* target = nullptr;
      Routine tween = kind.make(e, target, duration);
      owner->StartRoutine(std::move(tween));
      // Read before a frame has run: the final value and the completion must both come out of the
      // StartRoutine call itself.
      EXPECT_FLOAT_EQ(kind.share(*target), 1.0f);
      EXPECT_EQ(completions->heard, std::vector<std::string>{std::string(kind.name) + ":Target"});
      Frames(3);
      EXPECT_EQ(completions->heard.size(), 1u);
      e.DestroyImmediate(target->parent() ? target->parent() : target);
    }
  }

  std::vector<float> values;
  auto record = [&values](float v, float elapsed) {
    // A duration of 0 invites a 0 / 0 when progress is worked out, so both reported numbers are
    // checked for NaN.
    EXPECT_FALSE(std::isnan(v) || std::isnan(elapsed));
    values.push_back(v);
  };
  // Even with no time to spend, the start value is reported before the final one.
  owner->StartRoutine(Transition::Any(0.0f, 10.0f, 0.0f, record));
  EXPECT_EQ(values, (std::vector<float>{0.0f, 10.0f}));
}

TEST_F(TransitionTest, TargetAlreadyAtItsFinalValueCompletesInsideTheStartCall) {
  // A new image is opaque and a new transform has scale 1, so neither tween has any way to go and
  // the half second is not waited out.
  auto* img = e.CreateObject("Opaque")->AddComponent<engine::Image>();
  owner->StartRoutine(Transition::FadeIn(img, kDuration));
  GameObject* same = e.CreateObject("Same");
  owner->StartRoutine(Transition::Scale(&same->transform(), 1.0f, kDuration));
  EXPECT_EQ(completions->heard, (std::vector<std::string>{"FadeIn:Opaque", "Scale:Same"}));
}

TEST_F(TransitionTest, EndedUnfinishedTweenRaisesNothing) {
  struct Stop {
    const char* how;
    std::function<void(engine::Engine&, Owner&, engine::RoutineId, GameObject&)> stop;
  };
  // The four ways a running tween can be cut short: three act on the side that runs it, the last
  // on the object it changes.
  const std::vector<Stop> stops = {
      {"owner destroyed", [](engine::Engine& e, Owner& o, engine::RoutineId, GameObject&) { e.Destroy(&o.gameObject()); }},
      {"owner deactivated", [](engine::Engine&, Owner& o, engine::RoutineId, GameObject&) { o.gameObject().SetActive(false); }},
      {"stopped", [](engine::Engine&, Owner& o, engine::RoutineId id, GameObject&) { o.StopRoutine(id); }},
      {"target destroyed", [](engine::Engine& e, Owner&, engine::RoutineId, GameObject& t) { e.Destroy(&t); }},
  };
  for (const Stop& s : stops) {
    SCOPED_TRACE(s.how);
    completions->heard.clear();
    // A runner per case, since some of the stops destroy or deactivate it and the fixture's owner
    // has to stay usable. Runner and group are held by handles because either may be gone when
    // they are looked at again.
    engine::Handle<Owner> o = e.CreateObject("Runner")->AddComponent<Owner>();
    GameObject* target = e.CreateObject("Target");
    engine::Handle<engine::CanvasGroup> group = target->AddComponent<engine::CanvasGroup>();
    engine::RoutineId id = o->StartRoutine(Transition::FadeOut(group.Get(), kDuration));
    // Halfway: after three frames the alpha is 0.5, so a tween that kept running, or jumped to its
    // end, would be noticed.
    Frames(3);
    s.stop(e, *o, id, *target);
    const float frozen = group ? group->alpha : 0.0f;
    Frames(10);
    EXPECT_TRUE(completions->heard.empty());
    if (group) {
      EXPECT_FLOAT_EQ(group->alpha, frozen);
    }
    // A destroyed runner empties its handle, which already settles the question; IsRoutineRunning
    // is asked only of one that still exists.
    EXPECT_FALSE(o && o->IsRoutineRunning(id));
  }
}

TEST_F(TransitionTest, PausedGameTimePausesTweens) {
  auto* group = e.CreateObject("Target")->AddComponent<engine::CanvasGroup>();
  owner->StartRoutine(Transition::FadeOut(group, kDuration));
  // Three frames bring the alpha to 0.5. The twenty frames at time scale 0 must add nothing, so
  // two more frames reach 0 and a third announces completion, just as without the pause.
  Frames(3);
  e.time().timeScale = 0.0f;
  Frames(20);
  EXPECT_FLOAT_EQ(group->alpha, 0.5f);
  e.time().timeScale = 1.0f;
  Frames(2);
  EXPECT_FLOAT_EQ(group->alpha, 0.0f);
  EXPECT_TRUE(completions->heard.empty());
  Frames(1);
  EXPECT_EQ(completions->heard, std::vector<std::string>{"FadeOut:Target"});
}

TEST_F(TransitionTest, WrapperListenerAnswersTheFirstCompletionOfAnyTweenThenLetsGo) {
  Listener* mine = e.CreateObject("Mine")->AddComponent<Listener>();
  GameObject* scaled = e.CreateObject("Scaled");
  auto* quick = e.CreateObject("Quick")->AddComponent<engine::CanvasGroup>();

  Transition::Properties props;
  props.transform = scaled;
  props.time = kDuration;
  props.scaleFactor = 2.0f;
  props.startListener = TransitionEvent(mine, &Listener::Heard);
  props.completeListener = TransitionEvent(mine, &Listener::Heard);
  // Taken as a baseline because the fixture's own listener is already subscribed; only the
  // difference matters.
  const std::size_t before = Transition::completedEvent.size();
  owner->StartRoutine(Transition::Scale(props));
  // Lasting 0.25 s, the fade completes in frame 4 and the scale in frame 6. The listener passed in
  // props therefore hears the fade, and has let go by the time its own tween completes.
  owner->StartRoutine(Transition::FadeOut(quick, kDuration / 2.0f));
  EXPECT_EQ(Transition::completedEvent.size(), before + 1);

  Frames(10);
  EXPECT_EQ(mine->heard, std::vector<std::string>{"FadeOut:Quick"});  // the quicker tween's
  EXPECT_EQ(completions->heard, (std::vector<std::string>{"FadeOut:Quick", "Scale:Scaled"}));
  EXPECT_EQ(Transition::completedEvent.size(), before);

  // The start listener left with the one-shot: a later MoveLocal start reaches only `starts`.
  owner->StartRoutine(Transition::MoveLocal(&scaled->transform(), {1.0f, 0.0f, 0.0f}, kDuration));
  EXPECT_EQ(mine->heard.size(), 1u);
  EXPECT_EQ(starts->heard, std::vector<std::string>{"MoveLocal:Scaled"});
}

TEST_F(TransitionTest, DestroyedReceiverIsSkippedAndDropped) {
  Listener* gone = e.CreateObject("Gone")->AddComponent<Listener>();
  Transition::completedEvent.Add(TransitionEvent(gone, &Listener::Heard));
  // Counted while the listener is alive, so the drop by one after its destruction can be put down
  // to it alone.
  const std::size_t with = Transition::completedEvent.size();
  e.DestroyImmediate(&gone->gameObject());  // never unsubscribed
  EXPECT_EQ(Transition::completedEvent.size(), with - 1);

  auto* group = e.CreateObject("Target")->AddComponent<engine::CanvasGroup>();
  // A duration of 0 raises the event inside this call, with the destroyed receiver's subscription
  // already gone; the live listener must still be reached.
  owner->StartRoutine(Transition::FadeOut(group, 0.0f));
  EXPECT_EQ(completions->heard, std::vector<std::string>{"FadeOut:Target"});
}

TEST_F(TransitionTest, BlinkGoesBackAndForthUntilTheImageIsGone) {
  auto* img = e.CreateObject("Blinker")->AddComponent<engine::Image>();
  img->color.a = 0.6f;
  engine::RoutineId id = owner->StartRoutine(Transition::Blink(img, kDuration));
  // Up from 0.6 to 1, down to 0, up to 1, each leg over the duration.
  const float expected[] = {0.6f, 0.7f, 0.8f, 0.9f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
  // Each leg takes four frames however far it has to go: 0.4 in steps of 0.1 on the first, then 1
  // in steps of 0.25. The turning points 1 and 0 show for one frame each, so no frame is lost
  // between legs.
  for (float alpha : expected) {
    Frames(1);
    EXPECT_NEAR(img->color.a, alpha, 1e-5f);
  }
  EXPECT_TRUE(completions->heard.empty());
  // Blinking has no end of its own, so removing the image is what has to finish the routine.
  e.Destroy(&img->gameObject());
  Frames(2);
  EXPECT_FALSE(owner->IsRoutineRunning(id));
}

TEST_F(TransitionTest, AnyReportsFromStartToFinishThenEnds) {
  std::vector<float> values;
  engine::RoutineId id =
      owner->StartRoutine(Transition::Any(0.0f, 10.0f, 1.0f, [&values](float v, float) { values.push_back(v); }));
  for (int i = 0; i < 12; ++i) e.Tick(0.25f);
  // The start value comes three times, once more than with the tweens above, then the value rises
  // by 10 x 0.25 = 2.5 per tick. Twelve ticks run well past the end, so a report after the final
  // 10 would show.
  EXPECT_EQ(values, (std::vector<float>{0.0f, 0.0f, 0.0f, 2.5f, 5.0f, 7.5f, 10.0f}));
  EXPECT_FALSE(owner->IsRoutineRunning(id));
}

TEST_F(TransitionTest, AlphaChangesNothing) {
  auto* img = e.CreateObject("Img")->AddComponent<engine::Image>();
  img->color.a = 0.3f;
  auto* group = e.CreateObject("Group")->AddComponent<engine::CanvasGroup>();
  group->alpha = 0.3f;
  engine::LogCapture log;
  // The two overloads take different times: the image one is over after a single frame, the group
  // one waits out its duration and ends a frame later. Neither changes the alpha or announces
  // completion.
  engine::RoutineId a = owner->StartRoutine(Transition::Alpha(img, 1.0f, kDuration));
  engine::RoutineId b = owner->StartRoutine(Transition::Alpha(group, 1.0f, kDuration));
  Frames(1);
  EXPECT_FALSE(owner->IsRoutineRunning(a));
  Frames(3);  // the wait ends with the frame that reaches 0.5 s
  // Four frames have run by now, 4 x 0.125 = 0.5 s, which is when the waiting routine writes its
  // line.
  EXPECT_TRUE(log.Contains("0.5    0.5  0.125"));
  EXPECT_TRUE(owner->IsRoutineRunning(b));
  Frames(1);
  EXPECT_FALSE(owner->IsRoutineRunning(b));
  EXPECT_FLOAT_EQ(img->color.a, 0.3f);
  EXPECT_FLOAT_EQ(group->alpha, 0.3f);
  EXPECT_TRUE(completions->heard.empty());
}

}  // namespace
