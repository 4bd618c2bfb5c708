// The headless game runner: loads a scene from the bundled content and runs it frame by frame
// at a fixed frame time, printing the game's log.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/scene/SceneManager.hpp"
#include "foundation/FoundationTypes.hpp"

namespace {

struct Options {
  std::string scene = "Globals";
  int frames = 120;
  float dt = 1.0f / 60.0f;
};

bool Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    const char* v = nullptr;
    if (a == "--scene" && (v = next())) o.scene = v;
    else if (a == "--frames" && (v = next())) o.frames = std::atoi(v);
    else if (a == "--dt" && (v = next())) o.dt = static_cast<float>(std::atof(v));
    else {
      std::fprintf(stderr, "usage: valdra [--scene NAME] [--frames N] [--dt SECONDS]\n");
      return false;
    }
  }
  return o.frames >= 0 && o.dt > 0.0f;
}

std::size_t CountObjects(engine::GameObject& go) {
  std::size_t n = 1;
  for (std::size_t i = 0; i < go.childCount(); ++i) n += CountObjects(*go.GetChild(i));
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) return 2;
  engine::Log::AddSink([](const engine::LogEntry& e) {
    const char* level = e.level == engine::LogLevel::Error ? "[error] " : e.level == engine::LogLevel::Warning ? "[warn] " : "";
    std::printf("%s%s\n", level, e.text.c_str());
  });

  engine::Engine engine;
  RegisterFoundationTypes(engine.types());
  try {
    engine::Scene& scene = engine.scenes().LoadScene(options.scene);
    std::size_t objects = 0;
    for (auto* root : scene.GetRootGameObjects()) objects += CountObjects(*root);
    std::printf("Loaded scene '%s': %zu objects\n", scene.name().c_str(), objects);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "valdra: %s\n", e.what());
    return 1;
  }
  for (int i = 0; i < options.frames; ++i) engine.Tick(options.dt);
  std::printf("Ran %d frames, %.2f s of game time\n", options.frames, engine.time().time);
  return 0;
}
