// The world's props: one wall-visibility check (a ray from the follow camera to the player
// against the see-through walls, among many walls off the line), and the repopulation at a
// raid's end with 40 hostiles about.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Log.hpp"

#include "combat/player/PlayerManager.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Layers.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/view/Camera.hpp"
#include "engine/view/Outline.hpp"
#include "engine/view/Renderer.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "foundation/events/RouteEvent.hpp"
#include "level/world/BaseGateHandler.hpp"
#include "level/world/CheckForWallVisibility.hpp"
#include "tests/support/level/LevelWorld.hpp"

namespace {

// range(0): walls on the line; 60 more stand around it.
void BM_WallVisibilityCheck(benchmark::State& state) {
  engine::Engine e;
  const int wallLayer = engine::LayerMask::NameToLayer("isDisappearing");
  auto* root = e.CreateObject("Player");
  auto* body = e.CreateObject("PlayerMain", root);
  body->SetTag("Player");
  body->AddComponent<engine::Outline>();
  body->AddComponent<PlayerManager>()->isActive = true;
  auto* cam = e.CreateObject("PlayerCamera", root);
  cam->transform().SetPosition({0, 5, -5});
  cam->AddComponent<engine::Camera>();
  auto wall = [&](glm::vec3 at) {
    auto* w = e.CreateObject("Wall");
    w->SetLayer(wallLayer);
    w->transform().SetPosition(at);
    w->AddComponent<engine::BoxCollider>()->size = glm::vec3(3, 3, 0.2f);
    w->AddComponent<engine::Renderer>();
  };
  for (int i = 0; i < state.range(0); ++i) wall({0, 2, -1.0f - i});
  for (int i = 0; i < 60; ++i) wall({8.0f + 4.0f * (i % 10), 1.5f, -20.0f + 5.0f * (i / 10)});
  auto* check = e.CreateObject("WallVisibility")->AddComponent<CheckForWallVisibility>();
  check->SetPlayerAndCamera();
  e.Tick(0.02f);
  for (auto _ : state) {
    check->Check();
    benchmark::DoNotOptimize(check->hiddenWalls.walls().size());
  }
  if (check->hiddenWalls.walls().size() != static_cast<std::size_t>(state.range(0))) state.SkipWithError("walls not seen");
}
BENCHMARK(BM_WallVisibilityCheck)->Arg(0)->Arg(1)->Arg(3);

// RegenerateEnemies and the frame whose flush destroys what it marked: 40 hostiles (30 walking,
// 6 asleep, 4 ready chests), each a body with a collider and three dressed holders; the
// applicable manifest rows raise three routes (heard by one listener, as the spawner would).
void BM_RegenerateEnemies40(benchmark::State& state) {
  struct QuietLog {
    int sink = engine::Log::AddSink([](const engine::LogEntry&) {});
    ~QuietLog() { engine::Log::RemoveSink(sink); }
  } quiet;
  level_test::LevelWorld w;
  w.player.world.EditDictionary("UPDATE OnLevelManifest SET EnemiesRoutes = '[1, 1]' WHERE id = 1;");
  w.Boot("Base");
  auto* gateObject = w.engine.CreateObject("BaseGate");
  gateObject->AddComponent<engine::BoxCollider>();
  auto* gate = gateObject->AddComponent<BaseGateHandler>();
  int routes = 0;
  engine::Handle<engine::Object> owner(G::O);
  G::O->EventsServer->AddListener<RouteEvent>(owner, &routes, [&routes](const auto&) { ++routes; });
  auto populate = [&] {
    for (int i = 0; i < 40; ++i) {
      auto* hostile = w.engine.CreateObject("Bandit");
      hostile->SetTag(i < 30 ? "Enemy" : i < 36 ? "SleepingEnemy" : "Enemy");
      hostile->transform().SetPosition({float(i % 8) * 2.0f, 0.0f, float(i / 8) * 2.0f});
      hostile->AddComponent<engine::BoxCollider>();
      hostile->AddComponent<engine::Rigidbody>()->isKinematic = true;
      for (const char* holder : {"Hat", "Armor", "RightHand"}) w.engine.CreateObject(holder, hostile);
    }
    w.Step();
  };
  for (auto _ : state) {
    state.PauseTiming();
    populate();
    state.ResumeTiming();
    gate->RegenerateEnemies();
    w.engine.Tick(0.0f);  // the destruction flush
  }
  if (!w.engine.FindGameObjectsWithTag("Enemy").empty() || routes != 3 * static_cast<int>(state.iterations()))
    state.SkipWithError("hostiles left or routes missing");
}
BENCHMARK(BM_RegenerateEnemies40)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
