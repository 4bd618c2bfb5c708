// How a scene load grows with the number of sibling objects: 1k, 10k and 100k roots, each with
// a tag, a layer by name, a child, two components and references to other siblings by path
// (one by object, one by component). The whole load is timed: file read, parse, object and
// component creation, reference resolution, awake and enable. The cost per object should stay
// flat across the table (the fitted complexity is printed as BigO).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/EngineTypes.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/SceneManager.hpp"
#include "tests/support/engine/TempDir.hpp"

namespace {

// A component that points at other objects, as content wires windows to their parts.
class Linker : public engine::Behaviour {
 public:
  engine::Handle<engine::GameObject> target;
  engine::Handle<Linker> peer;
  static inline long woken = 0;
  void Awake() override { ++woken; }
};

std::string Siblings(int n) {
  std::string text = R"({"objects": [)";
  for (int i = 0; i < n; ++i) {
    if (i) text += ",";
    const std::string prev = "Obj" + std::to_string(i > 0 ? i - 1 : 0);
    const std::string half = "Obj" + std::to_string(i / 2);
    text += R"({"name": "Obj)" + std::to_string(i) + R"(", "tag": ")" + (i % 2 ? "Enemy" : "Untagged") +
            R"(", "layer": "UI", "position": [1, 2, 3], "components": [)"
            R"({"type": "Renderer", "size": [1, 1, 1]},)"
            R"({"type": "Linker", "target": {"ref": ")" + prev + R"(/Label"}, "peer": {"ref": ")" + half +
            R"(", "component": "Linker"}}],)"
            R"( "children": [{"name": "Label", "components": [{"type": "TextMesh", "text": "hello"}]}]})";
  }
  return text + "]}";
}

void BM_LoadSiblings(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  engine::test::TempDir dir;
  std::filesystem::create_directories(dir.path() / "scenes");
  std::ofstream(dir.path() / "scenes/Growth.json") << Siblings(n);
  std::ofstream(dir.path() / "layers.json") << R"({"layers": {"0": "Default", "5": "UI"}})";
  engine::LogCapture quiet;
  engine::Engine e;
  engine::RegisterEngineTypes(e.types());
  e.types().Register<Linker>("Linker").Field("target", &Linker::target).Field("peer", &Linker::peer);
  e.scenes().SetContentRoot(dir.path().string());
  std::size_t roots = 0;
  Linker::woken = 0;
  for (auto _ : state) {
    engine::Scene& scene = e.scenes().LoadScene("Growth");
    state.PauseTiming();
    roots = scene.rootCount();
    e.sceneList().Unload(scene);
    e.Tick(0.0f);
    state.ResumeTiming();
  }
  if (roots != static_cast<std::size_t>(n) || Linker::woken == 0) state.SkipWithError("the scene was not built");
  state.SetComplexityN(n);
  state.counters["objects"] = static_cast<double>(roots);
  state.counters["per_object"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LoadSiblings)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
