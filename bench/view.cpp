// The player's view and controls: a live copy of the player template (the corpse copy), and a
// frame of many bodies walking from the stick with their follow cameras.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/EngineTypes.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/input/Input.hpp"
#include "engine/scene/Resources.hpp"
#include "engine/view/ThirdPersonController.hpp"
#include "tests/support/engine/ContentHookStandIns.hpp"

namespace {

void BM_LiveCopyOfThePlayer(benchmark::State& state) {
  engine::Engine e;
  engine::RegisterEngineTypes(e.types());
  engine::test::RegisterContentHookStandIns(e.types());  // the player animator names combat hooks
  engine::GameObject* player = e.resources().Instantiate("Player/Player");
  std::int64_t made = 0;
  for (auto _ : state) {
    engine::GameObject* copy = e.Instantiate(*player);
    if (copy) ++made;
    e.DestroyImmediate(copy);
  }
  if (made == 0) state.SkipWithError("no copy was made");
  state.counters["copies"] = static_cast<double>(made);
}
BENCHMARK(BM_LiveCopyOfThePlayer)->Unit(benchmark::kMicrosecond);

// n player templates all walking: input, controller, follow camera per frame.
void BM_WalkingBodiesFrame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  engine::Engine e;
  engine::RegisterEngineTypes(e.types());
  engine::test::RegisterContentHookStandIns(e.types());  // the player animator names combat hooks
  std::vector<engine::Transform*> bodies;
  for (int i = 0; i < n; ++i) {
    engine::GameObject* p = e.resources().Instantiate("Player/Player");
    bodies.push_back(&p->Find("PlayerMain")->transform());
  }
  engine::Input::Of(e).SetAxis("Vertical", 1.0f);
  engine::Input::Of(e).SetAxis("Horizontal", 0.3f);
  e.Tick(1.0f / 30.0f);
  const glm::vec3 start = bodies.front()->position();
  for (auto _ : state) e.Tick(1.0f / 30.0f);
  std::int64_t moved = 0;
  for (engine::Transform* t : bodies) moved += t->position() != start ? 1 : 0;
  if (moved == 0) state.SkipWithError("no body moved");
  state.counters["bodies_moved"] = static_cast<double>(moved);
}
BENCHMARK(BM_WalkingBodiesFrame)->Arg(1)->Arg(40)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
