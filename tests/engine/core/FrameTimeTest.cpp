// The frame time is bounded once, in Tick: a bad one is refused, a long one clamped, and every
// system (fixed steps, crowd, animators) advances by the same amount as the game time.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/EngineTypes.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/nav/NavMeshAgent.hpp"
#include "engine/scene/SceneManager.hpp"
#include "tests/support/engine/TempDir.hpp"

namespace engine::test {
namespace {

constexpr float kMax = Engine::kDefaultMaxFrameTime;

// What each phase was handed: the fixed steps summed, the animate dt, the frame time after Update.
class TimeRecorder : public System {
 public:
  explicit TimeRecorder(Engine& e) : e_(e) {}
  int steps = 0;
  double stepped = 0.0;
  // Starts at -1, which no accepted frame time can equal, so a phase that was not run differs from
  // one that was handed 0.
  float animated = -1.0f;
  float afterUpdate = -1.0f;
  void FixedStep(float step) override {
    ++steps;
    stepped += step;
  }
  void AfterUpdate() override { afterUpdate = e_.time().deltaTime; }
  void Animate(float dt) override { animated = dt; }

 private:
  Engine& e_;
};

// The phases the recorder is registered for, matching the three functions it overrides.
const PhaseMask kTimed = PhaseMask{Phase::FixedStep} | Phase::AfterUpdate | Phase::Animate;

TEST(FrameTime, ABadFrameTimeIsRefusedWithOneLineAndAdvancesNothing) {
  const float inf = std::numeric_limits<float>::infinity();
  const struct Case {
    const char* name;
    float dt;
    float advanced;
    int lines;
  } cases[] = {
      {"negative", -0.5f, 0.0f, 1},
      {"tiny negative", -1e-30f, 0.0f, 1},
      {"NaN", std::numeric_limits<float>::quiet_NaN(), 0.0f, 1},
      {"infinite", inf, 0.0f, 1},
      {"minus infinite", -inf, 0.0f, 1},
      {"zero", 0.0f, 0.0f, 0},
      {"ordinary", 0.1f, 0.1f, 0},
      {"the maximum", kMax, kMax, 0},
      {"longer", 4.0f, kMax, 0},
      {"the largest float", std::numeric_limits<float>::max(), kMax, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new engine for each case keeps the total time and the owed fixed time starting from zero,
    // so both can be compared with this one frame.
    Engine e(Engine::Bare{});
    auto& rec = e.AddSystem<TimeRecorder>(kTimed, 0, e);
    LogCapture log;
    e.Tick(c.dt);
    // The exact count matters: a refused time writes one line, while a clamped one, such as 4 s,
    // is shortened without any.
    EXPECT_EQ(log.entries().size(), static_cast<std::size_t>(c.lines));
    if (c.lines) {
      EXPECT_TRUE(log.Contains("frame time")) << log.entries().front().text;
    }
    EXPECT_FLOAT_EQ(e.time().deltaTime, c.advanced);
    EXPECT_FLOAT_EQ(e.time().unscaledDeltaTime, c.advanced);
    EXPECT_DOUBLE_EQ(e.time().time, c.advanced);
    EXPECT_FLOAT_EQ(rec.animated, c.advanced);
    // Fixed steps come in whole units, so what was stepped and what is still owed are added. The
    // sum holds whether rounding puts the last step of a 0.1 s frame in this frame or leaves it
    // owed.
    EXPECT_NEAR(rec.stepped + e.time().fixedAccumulator, c.advanced, 1e-6);
  }
}

TEST(FrameTime, TheMaximumIsASettingAndABadOneIsRefused) {
  Engine e(Engine::Bare{});
  e.SetMaxFrameTime(0.1f);
  e.Tick(1.0f);
  EXPECT_FLOAT_EQ(e.time().deltaTime, 0.1f);
  // Zero is a valid frame time but not a valid maximum. After each refusal the earlier 0.1 stays
  // in force.
  for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    LogCapture log;
    e.SetMaxFrameTime(bad);
    EXPECT_EQ(log.entries().size(), 1u);
    EXPECT_FLOAT_EQ(e.maxFrameTime(), 0.1f);
  }
}

// A 20 m ground with a wall across its middle; an agent at x = -5 walking at 3 m/s, and an
// animator on a 10 s loop.
constexpr const char* kScene = R"({"objects": [
  {"name": "Ground", "position": [0, -0.1, 0],
   "components": [{"type": "BoxCollider", "size": [20, 0.2, 20], "navigationStatic": true}]},
  {"name": "Wall", "position": [0, 1, 0],
   "components": [{"type": "BoxCollider", "size": [1, 2, 12], "navigationStatic": true}]},
  {"name": "Walker", "position": [-5, 0, 0],
   "components": [{"type": "NavMeshAgent", "speed": 3, "acceleration": 1000, "stoppingDistance": 0.2}]}
]})";
constexpr const char* kLoop = R"({
  "clips": [{"name": "Walk", "length": 10, "loop": true}],
  "layers": [{"name": "Base Layer", "defaultState": "Walk", "states": [{"name": "Walk", "clip": "Walk"}]}]})";

TEST(FrameTime, OneLongFrameMovesTimePhysicsCrowdAndAnimatorsByTheSameClampedAmount) {
  // Declared before the engine, so the directory outlives it.
  TempDir dir;
  Engine e;
  std::filesystem::create_directories(dir.path() / "scenes");
  e.scenes().SetContentRoot(dir.path().string());
  RegisterEngineTypes(e.types());
  // The temporary stream closes at the end of this statement, so the file is complete on disk
  // before LoadScene reads it. The types are registered beforehand because the scene names its
  // components by type.
  std::ofstream(dir.path() / "scenes/Yard.json") << kScene;
  e.scenes().LoadScene("Yard");
  auto& rec = e.AddSystem<TimeRecorder>(kTimed, 0, e);
  GameObject* walker = e.Find("Walker");
  ASSERT_NE(walker, nullptr);
  auto* agent = walker->GetComponent<NavMeshAgent>();
  auto* animator = walker->AddComponent<Animator>();
  animator->SetController(AnimatorController::Read(nlohmann::json::parse(kLoop), "loop.json", e.types()));
  // A frame of zero length runs the engine's phases without advancing time, so the agent can be
  // given its destination with the clock and the animator still at their start.
  e.Tick(0.0f);
  ASSERT_TRUE(agent->SetDestination({5.0f, 0.0f, 0.0f}));
  e.Tick(0.0f);
  const glm::vec3 from = walker->transform().position();
  const double timeBefore = e.time().time;
  // Time already owed to the fixed steps is taken off later, so that only what the long frame
  // added is compared.
  const double owedBefore = e.time().fixedAccumulator;

  e.Tick(4.0f);

  EXPECT_NEAR(e.time().time - timeBefore, kMax, 1e-6);
  EXPECT_FLOAT_EQ(rec.afterUpdate, kMax);
  EXPECT_FLOAT_EQ(rec.animated, kMax);
  // 16 steps make 0.32 s; the remaining 0.013 s is less than a step and stays in the accumulator.
  EXPECT_EQ(rec.steps, 16);  // 1/3 s in 0.02 s steps, the rest owed
  EXPECT_NEAR(rec.stepped + e.time().fixedAccumulator - owedBefore, kMax, 1e-6);
  // The state is measured in loops of the 10 s clip, so a third of a second reads as about 0.033.
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, kMax / 10.0, 1e-6);
  const glm::vec3 to = walker->transform().position();
  // At 3 m/s a third of a second allows 1 m, with 0.05 m of slack.
  EXPECT_LE(glm::length(to - from), 3.0f * kMax + 0.05f);  // never 12 m through the wall
  // The wall's near face is at x = -0.5, and a walker starting at -5 should have got no further
  // than about -4.
  EXPECT_LT(to.x, -0.5f);
}

}  // namespace
}  // namespace engine::test
