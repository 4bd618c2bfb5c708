// What the nesting bound costs when content is read: a scene's JSON parsed with the bounded
// reader beside nlohmann's plain parse of the same text.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/ContentJson.hpp"

namespace {

// `n` objects, each with a transform, two components and one child.
std::string Scene(int n) {
  std::string text = R"({"objects": [)";
  for (int i = 0; i < n; ++i) {
    if (i) text += ",";
    text += R"({"name": "Obj)" + std::to_string(i) + R"(", "position": [1, 2, 3], "components": [)"
            R"({"type": "RectTransform", "sizeDelta": [100, 40], "anchoredPosition": [0, -10]},)"
            R"({"type": "Image", "sprite": "other/bar", "color": [1, 1, 1, 0.5]}],)"
            R"( "children": [{"name": "Label", "components": [{"type": "TextMesh", "text": "hello"}]}]})";
  }
  return text + "]}";
}

void BM_PlainParse(benchmark::State& state) {
  const std::string text = Scene(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::istringstream in(text);
    benchmark::DoNotOptimize(nlohmann::json::parse(in, nullptr, false));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_PlainParse)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_BoundedParse(benchmark::State& state) {
  const std::string text = Scene(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::istringstream in(text);
    benchmark::DoNotOptimize(engine::ParseContent(in, "scenes/Bench.json"));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_BoundedParse)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
