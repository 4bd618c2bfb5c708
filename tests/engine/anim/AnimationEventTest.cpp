#include <functional>

#include "engine/core/Log.hpp"
#include "tests/engine/anim/AnimFixture.hpp"

namespace engine::test {

// Animation events: which fire, how often and in what order, for a state played from a time.
struct EventCase {
  const char* name;
  const char* state;
  float from;            // normalised start time
  float animatorSpeed;
  float speedMultiplier; // the Lid state's speed parameter
  std::vector<float> frames;
  const char* fired;     // the journal, or a count "N x Name" for long runs
};

inline void PrintTo(const EventCase& c, std::ostream* os) { *os << c.name; }
class Events : public AnimTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(Events, Case) {
  const EventCase& c = GetParam();
  Start();
  animator->Play(c.state, 0, c.from);
  animator->SetFloat("SpeedMultiplier", c.speedMultiplier);
  e.Tick(0.0f);  // the play applies; no time passes, nothing fires
  animator->speed = c.animatorSpeed;
  for (float dt : c.frames) e.Tick(dt);
  std::string fired;
  for (const auto& call : journal.calls)
    if (call[0] != '+' && call[0] != '-') fired += (fired.empty() ? "" : " ") + call;
  EXPECT_EQ(fired, c.fired);
}

namespace {
std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += (out.empty() ? "" : " ") + s;
  return out;
}
// 1999 times the speed for one frame of 0.1 s: 199.9 loops of a 1 s clip, events at 0.25 and 0.5.
const std::string kFastLoops = Repeat("Ping Step", 200);
}  // namespace

INSTANTIATE_TEST_SUITE_P(
    Animator, Events,
    ::testing::Values(
        EventCase{"OneCrossingFiresOnce", "Turn", 0.0f, 1.0f, 1.0f, {0.3f}, "Ping"},
        EventCase{"EventsFireInTimeOrderNotContentOrder", "Turn", 0.0f, 1.0f, 1.0f, {0.6f}, "Ping Step"},
        EventCase{"ALoopCrossedManyTimesInOneFrameFiresEachTime", "Turn", 0.0f, 1999.0f, 1.0f, {0.1f}, kFastLoops.c_str()},
        EventCase{"LoopsAcrossFramesFireEveryLoop", "Turn", 0.0f, 1.0f, 1.0f, {0.9f, 0.9f, 0.9f}, "Ping Step Ping Step Ping Step"},
        EventCase{"ZeroTimeFiresNothing", "Turn", 0.0f, 1.0f, 1.0f, {0.0f, 0.0f}, ""},
        EventCase{"ZeroSpeedFiresNothing", "Turn", 0.0f, 0.0f, 1.0f, {1.0f, 1.0f}, ""},
        EventCase{"TheStartOfAPlayIsIncluded", "Turn", 0.25f, 1.0f, 1.0f, {0.01f}, "Ping"},
        EventCase{"WhereALaterFrameStartsIsNotIncludedTwice", "Turn", 0.0f, 1.0f, 1.0f, {0.25f, 0.1f}, "Ping"},
        EventCase{"ANonLoopingEndFiresOnce", "Hit", 0.0f, 1.0f, 1.0f, {0.6f, 0.6f, 0.6f}, "Done"},
        EventCase{"ANonLoopingClipAtSpeed1999FiresItsEndOnce", "Hit", 0.0f, 1999.0f, 1.0f, {0.1f, 0.1f}, "Done"},
        EventCase{"ForwardFromTheStart", "Lid", 0.0f, 1.0f, 1.0f, {1.5f, 1.5f}, "Shut Creak"},
        EventCase{"BackwardFromTheEnd", "Lid", 1.0f, 1.0f, -1.0f, {1.5f, 1.5f}, "Creak Shut"},
        EventCase{"ANegativePlaybackSpeedAlsoPlaysBackward", "Lid", 1.0f, -1.0f, 1.0f, {3.0f}, "Creak Shut"},
        EventCase{"AnEventAtTheEndOfALoopFiresOncePerLoopCompleted", "Beat", 0.0f, 13.0f, 1.0f, {0.25f}, "Done Done Done"},
        EventCase{"AnEventAtTheEndOfALoopFiresAcrossFrames", "Beat", 0.0f, 1.0f, 1.0f, {0.5f, 0.5f, 0.5f, 0.4f}, "Done"},
        EventCase{"APlayFromAnEventsTimeIncludesIt", "Long", 0.3f, 1.0f, 1.0f, {0.1f}, "Ping"},
        EventCase{"APlayFromTheEndIncludesTheEndEvent", "Hit", 1.0f, 1.0f, 1.0f, {0.1f, 0.1f}, "Done"},
        EventCase{"ArgumentsReachTheOperation", "Args", 0.0f, 1.0f, 1.0f, {1.0f}, "Ping Hit(7) Say(hi) Scale(0.50)"}),
    [](const ::testing::TestParamInfo<EventCase>& info) { return std::string(info.param.name); });

TEST_F(AnimTest, EventsOfTheStateFadingInAndOutBothFire) {
  Start();
  animator->Play("Turn", 0, 0.2f);
  e.Tick(0.0f);
  animator->CrossFade("Hit", 1.0f);
  e.Tick(0.0f);
  e.Tick(1.0f);  // Turn crosses 0.25 and 0.5; Hit reaches its end as the fade ends
  EXPECT_EQ(Hooks(), "-Idle +Turn +Hit Ping Step Done -Turn");
}

TEST_F(AnimTest, AnEventWithoutAReceiverIsLoggedOnceAndADestroyedReceiverIsSkipped) {
  Start();
  LogCapture log;
  e.Destroy(receiver);
  e.Tick(0.0f);
  animator->Play("Turn");
  for (int i = 0; i < 3; ++i) e.Tick(1.0f);
  EXPECT_EQ(log.Count("no receiver for animation event 'Ping'"), 1u);
  EXPECT_EQ(log.Count("no receiver for animation event 'Step'"), 1u);
  EXPECT_EQ(Hooks(), "-Idle +Turn");

  auto* late = go->AddComponent<EventReceiver>();  // a receiver added later is found
  late->journal = &journal;
  e.Tick(1.0f);
  EXPECT_EQ(Hooks(), "Ping Step");
}

TEST_F(AnimTest, EveryComponentWithTheOperationReceivesTheEvent) {
  auto* second = go->AddComponent<EventReceiver>();
  second->journal = &journal;
  Start();
  animator->Play("Hit", 0, 0.9f);
  e.Tick(0.2f);
  EXPECT_EQ(Hooks(), "-Idle +Hit Done Done");
}

// A receiver that makes the animator take another controller mid-pass: the calls still queued
// for the old one are dropped, and nothing dangles.
class Swapper : public Component {
 public:
  std::shared_ptr<const AnimatorController> other;
  int calls = 0;
  void Ping() {
    ++calls;
    GetAnimator()->SetController(other);
  }
  Animator* GetAnimator() { return gameObject().GetComponent<Animator>(); }
};

TEST(AnimationEvents, AReceiverThatSwapsTheControllerStopsThePassSafely) {
  Engine e;
  e.types().Register<Swapper>("Swapper").Operation("Ping", &Swapper::Ping);
  const char* json = R"({"clips": [{"name": "C", "length": 1, "loop": true,
      "events": [{"time": 0.1, "function": "Ping"}, {"time": 0.2, "function": "Ping"}]}],
      "layers": [{"name": "L", "states": [{"name": "A", "clip": "C"}]}]})";
  GameObject* go = e.CreateObject("Swap");
  auto* first = go->AddComponent<Swapper>();
  auto* second = go->AddComponent<Swapper>();
  auto* a = go->AddComponent<Animator>();
  a->SetController(AnimatorController::Read(nlohmann::json::parse(json), "a.json", e.types()));
  first->other = second->other = AnimatorController::Read(nlohmann::json::parse(json), "b.json", e.types());
  e.Tick(0.5f);
  EXPECT_EQ(first->calls + second->calls, 1);  // the first call swapped; the rest belonged to the old one
  EXPECT_EQ(a->controller(), first->other.get());
  e.Tick(0.5f);
  EXPECT_EQ(first->calls + second->calls, 2);
}

}  // namespace engine::test
