// The world's props: one wall-visibility check (a ray from the follow camera to the player
// against the see-through walls, among many walls off the line).
#include <benchmark/benchmark.h>

#include <string>

#include "combat/player/PlayerManager.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Layers.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/view/Camera.hpp"
#include "engine/view/Outline.hpp"
#include "engine/view/Renderer.hpp"
#include "level/world/CheckForWallVisibility.hpp"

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

}  // namespace

BENCHMARK_MAIN();
