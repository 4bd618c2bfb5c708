// One whole frame of a raid-like scene: a walled yard with its navmesh, 40 characters walking
// between far corners (navigation agents with capsule bodies and animators), 40 trigger volumes
// they cross, and 100 ray casts a frame. Beside it: the navigation, physics and animation
// systems alone are measured by bench_nav, bench_physics and bench_anim.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/anim/AnimationSystem.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/nav/NavMeshAgent.hpp"
#include "engine/nav/NavSystem.hpp"
#include "engine/nav/SceneGeometry.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "tests/support/engine/ContentHookStandIns.hpp"

namespace {

// What the frame did, so a benchmark that does nothing fails.
struct Work {
  long triggers = 0;
  long footsteps = 0;
  long hits = 0;
};
Work* work = nullptr;

// A character: walks to the far corner and back, counts its trigger entries and footsteps.
class Walker : public engine::Behaviour {
 public:
  glm::vec3 a{0.0f}, b{0.0f};
  bool toB = true;
  void FootstepNoise() { ++work->footsteps; }

 protected:
  void Start() override { Agent()->SetDestination(b); }
  void Update() override {
    engine::NavMeshAgent* agent = Agent();
    if (!agent->pathPending() && agent->remainingDistance() <= agent->stoppingDistance() + 0.5f) {
      toB = !toB;
      agent->SetDestination(toB ? b : a);
    }
    if (auto* anim = gameObject().GetComponent<engine::Animator>()) anim->SetFloat("Speed", 1.0f);
  }
  void OnTriggerEnter(engine::Collider&) override { ++work->triggers; }

 private:
  engine::NavMeshAgent* Agent() const { return gameObject().GetComponent<engine::NavMeshAgent>(); }
};

// 100 casts a frame across the yard, as sight checks and shots would make.
class Caster : public engine::Behaviour {
 protected:
  void Update() override {
    engine::Engine& e = gameObject().engine();
    for (int i = 0; i < 100; ++i) {
      const float angle = static_cast<float>(i) * 0.0628f;
      const glm::vec3 from(0.0f, 1.0f, 0.0f);
      const glm::vec3 dir(std::cos(angle), 0.0f, std::sin(angle));
      if (engine::Physics::Raycast(e, from, dir, 60.0f, engine::LayerMask::DefaultLayers())) ++work->hits;
    }
  }
};

struct Raid {
  engine::Engine e;
  Work counted;

  engine::GameObject* Box(const char* name, glm::vec3 at, glm::vec3 size, bool trigger, bool walkable) {
    engine::GameObject* go = e.CreateObject(name);
    go->transform().SetPosition(at);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    box->navigationStatic = walkable;
    return go;
  }

  Raid() {
    work = &counted;
    e.types().Register<Walker>("RaidWalker").Operation("FootstepNoise", &Walker::FootstepNoise);
    // The sample character animator names the combat layer's state hooks.
    engine::test::RegisterContentHookStandIns(e.types());
    Box("Ground", {0, -0.1f, 0}, {80, 0.2f, 80}, false, true);
    // Walls: two rows of blocks the walkers go round.
    for (int i = 0; i < 8; ++i) {
      engine::GameObject* wall = Box("Wall", {-28.0f + 8.0f * i, 1.5f, (i % 2 ? 8.0f : -8.0f)}, {1, 3, 12}, false, true);
      wall->SetLayer(engine::LayerMask::NameToLayer("isDisappearing"));
    }
    // Trigger volumes on the paths.
    for (int i = 0; i < 40; ++i) {
      engine::GameObject* t = Box("Waypoint", {-30.0f + 1.5f * i, 1.0f, 0.0f}, {1, 2, 1}, true, false);
      t->SetLayer(engine::LayerMask::NameToLayer("Waypoints"));
    }
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;
    engine::CollectNavigationGeometry(*e.sceneList().activeScene(), vertices, indices);
    engine::NavSystem::Of(e).BuildScene(*e.sceneList().activeScene(), vertices, indices);

    auto controller = engine::AnimationSystem::Of(e).LoadController("Animators/Character");
    for (int i = 0; i < 40; ++i) {
      const float x = -30.0f + 1.5f * static_cast<float>(i);
      engine::GameObject* c = e.CreateObject("Character");
      c->transform().SetPosition({x, 0.0f, -25.0f});
      auto* capsule = c->AddComponent<engine::CapsuleCollider>();
      capsule->center = {0, 1, 0};
      capsule->radius = 0.4f;
      auto* body = c->AddComponent<engine::Rigidbody>();
      body->isKinematic = true;
      auto* agent = c->AddComponent<engine::NavMeshAgent>();
      agent->radius = 0.4f;
      agent->SetSpeed(3.5f);
      c->AddComponent<engine::Animator>()->SetController(controller);
      auto* walker = c->AddComponent<Walker>();
      walker->a = {x, 0.0f, -25.0f};
      walker->b = {-x, 0.0f, 25.0f};
    }
    e.CreateObject("Eyes")->AddComponent<Caster>();
    for (int i = 0; i < 30; ++i) e.Tick(1.0f / 60.0f);  // starts, first paths
    counted = Work{};
  }
};

void BM_RaidFrame(benchmark::State& state) {
  engine::LogCapture quiet;  // the sample controller's events without receivers log once
  Raid raid;
  for (auto _ : state) raid.e.Tick(1.0f / 60.0f);
  const Work& w = raid.counted;
  // Casts hit every frame; a walk cycle (footsteps) needs a second of frames.
  if (w.hits == 0 || (state.iterations() >= 120 && w.footsteps == 0)) state.SkipWithError("the raid frame did no work");
  state.counters["hits_per_frame"] = benchmark::Counter(static_cast<double>(w.hits), benchmark::Counter::kAvgIterations);
  state.counters["footsteps_per_s"] = benchmark::Counter(static_cast<double>(w.footsteps) * 60.0, benchmark::Counter::kAvgIterations);
  state.counters["trigger_entries_per_s"] = benchmark::Counter(static_cast<double>(w.triggers) * 60.0, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RaidFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
