// Animator advance: 40 characters walking with footstep events, fading between states on a
// parameter and calling state hooks, as one animation pass and as a whole tick. Counts the events
// and hooks it saw, and fails when there were none.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationSystem.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/anim/StateMachineBehaviour.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/TypeRegistry.hpp"

namespace {

// The callbacks below add to these totals for whichever scene is running. Each benchmark zeroes
// them after its set-up, so events from the set-up ticks stay out of the result.
long gEvents = 0;
long gHooks = 0;

// Receives the clip events. Scene registers each method under the function name that the
// controller text uses, so the two must be changed together.
class Feet : public engine::Component {
 public:
  void FootstepNoise() { ++gEvents; }
  void Hit(int) { ++gEvents; }
};

// Entries and exits are counted separately, so leaving one state for another adds to the total on
// both sides.
class CountingHook : public engine::StateMachineBehaviour {
 public:
  void OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo&, int) override { ++gHooks; }
  void OnStateExit(engine::Animator&, const engine::AnimatorStateInfo&, int) override { ++gHooks; }
};

// Walk fires two footsteps per 0.5 loop. Punch can be reached from Idle only, so a walking
// character has to stop first, and it leaves Punch by exit time with no condition.
const char* kController = R"({
  "parameters": [{"name": "Speed", "type": "float"}, {"name": "isAttacking", "type": "bool"}],
  "clips": [{"name": "Idle", "length": 2, "loop": true},
            {"name": "Walk", "length": 0.5, "loop": true,
             "events": [{"time": 0.1, "function": "FootstepNoise"}, {"time": 0.35, "function": "FootstepNoise"}]},
            {"name": "Punch", "length": 0.4, "events": [{"time": 0.2, "function": "Hit", "argument": 1}]}],
  "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": [
    {"name": "Idle", "clip": "Idle", "behaviours": ["CountingHook"],
     "transitions": [{"to": "Walk", "duration": 0.2, "conditions": [{"parameter": "Speed", "mode": "greater", "threshold": 0.1}]},
                     {"to": "Punch", "duration": 0.1, "conditions": [{"parameter": "isAttacking", "mode": "if"}]}]},
    {"name": "Walk", "clip": "Walk", "behaviours": ["CountingHook"],
     "transitions": [{"to": "Idle", "duration": 0.2, "conditions": [{"parameter": "Speed", "mode": "less", "threshold": 0.1}]}]},
    {"name": "Punch", "clip": "Punch", "behaviours": ["CountingHook"], "transitions": [{"to": "Idle", "exitTime": 1, "duration": 0.1}]}]}]
})";

struct Scene {
  engine::Engine e;
  std::vector<engine::Animator*> animators;
  explicit Scene(int n) {
    // Both types are registered before the controller is read, because its text names CountingHook
    // and Read is given this registry.
    engine::StateMachineBehaviour::Register<CountingHook>(e.types(), "CountingHook");
    e.types().Register<Feet>("Feet").Operation("FootstepNoise", &Feet::FootstepNoise).Operation("Hit", &Feet::Hit);
    auto controller = engine::AnimatorController::Read(nlohmann::json::parse(kController), "bench.json", e.types());
    for (int i = 0; i < n; ++i) {
      engine::GameObject* go = e.CreateObject("Character");
      go->AddComponent<Feet>();
      auto* a = go->AddComponent<engine::Animator>();
      a->SetController(controller);
      // With 40 characters the speeds run from 0.8 to 1.19; with 400 they reach 4.79.
      a->speed = 0.8f + 0.01f * static_cast<float>(i);  // out of step, as characters are
      animators.push_back(a);
    }
    e.Tick(0.016f);
  }
  // Every 30 frames a character changes its mind: walks, stops or punches.
  void Drive(long frame) {
    for (std::size_t i = 0; i < animators.size(); ++i) {
      // Each character is 7 frames ahead of the one before in a 90-frame cycle. At frame 0,
      // character 0 has phase 0 and walks, character 9 has phase 63 and stands, and character 11
      // has phase 77 and punches.
      const long phase = (frame + static_cast<long>(i) * 7) % 90;
      animators[i]->SetFloat("Speed", phase < 60 ? 3.0f : 0.0f);
      // The flag is up for phases 75 to 79. Speed has been 0 for 15 frames by then, which gives
      // the character time to be back in Idle, where the Punch transition starts.
      animators[i]->SetBool("isAttacking", phase >= 75 && phase < 80);
    }
  }
};

void Report(benchmark::State& state) {
  // kAvgIterations divides the total by the number of iterations: 600 events over 100 iterations
  // show as 6.
  state.counters["events"] = benchmark::Counter(static_cast<double>(gEvents), benchmark::Counter::kAvgIterations);
  state.counters["hooks"] = benchmark::Counter(static_cast<double>(gHooks), benchmark::Counter::kAvgIterations);
  // A run where nothing fired would have timed the wrong work, so it ends as an error and not as a
  // fast figure.
  if (gEvents + gHooks == 0) state.SkipWithError("no animation event or state hook happened");
}

// The animation pass alone, 40 animators by default.
void BM_AnimatorAdvance(benchmark::State& state) {
  Scene s(static_cast<int>(state.range(0)));
  auto& system = engine::AnimationSystem::Of(s.e);
  gEvents = gHooks = 0;
  long frame = 0;
  for (auto _ : state) {
    s.Drive(frame++);
    system.Animate(1.0f / 60.0f);
  }
  Report(state);
}
BENCHMARK(BM_AnimatorAdvance)->Arg(40)->Arg(400)->Unit(benchmark::kMicrosecond);

// The same inside a whole engine tick.
void BM_AnimatorTick(benchmark::State& state) {
  Scene s(40);
  gEvents = gHooks = 0;
  long frame = 0;
  for (auto _ : state) {
    s.Drive(frame++);
    s.e.Tick(1.0f / 60.0f);
  }
  Report(state);
}
BENCHMARK(BM_AnimatorTick)->Unit(benchmark::kMicrosecond);

// Characters unsynchronised at speed 1999 for a frame: every loop crossed fires its events.
void BM_AnimatorFastForward(benchmark::State& state) {
  Scene s(40);
  // This sends the characters from Idle towards Walk, whose loop carries the footsteps. It happens
  // at their ordinary speeds, before the jump and before the counters are zeroed.
  for (auto* a : s.animators) a->SetFloat("Speed", 3.0f);
  s.e.Tick(0.5f);
  for (auto* a : s.animators) a->speed = 1999.0f;
  auto& system = engine::AnimationSystem::Of(s.e);
  gEvents = gHooks = 0;
  // One pass covers 1999 / 60, about 33.3 seconds of clip time. That is some 66 loops of the 0.5
  // second Walk clip, or about 133 footsteps for each character.
  for (auto _ : state) system.Animate(1.0f / 60.0f);
  Report(state);
}
BENCHMARK(BM_AnimatorFastForward)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
