// The content build's navmesh bake: for every scene named on the command line, the navmesh of
// its navigation geometry, built as a scene load would build it, written to OUT_DIR/<Scene>.nav
// (BakedNavMesh.hpp). The scenes are read with the whole game's component types and never wake.
//
//   valdra_bake_navmeshes CONTENT_DIR OUT_DIR SCENE...
//
// Exit 0 when every scene was baked (a scene without navigation geometry gets no file), 1 when
// one could not be (named on stderr), 2 for bad arguments.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "app/GameTypes.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/nav/BakedNavMesh.hpp"
#include "engine/scene/SceneManager.hpp"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: valdra_bake_navmeshes CONTENT_DIR OUT_DIR SCENE...\n");
    return 2;
  }
  const std::filesystem::path out = argv[2];
  engine::Log::AddSink([](const engine::LogEntry& e) {
    if (e.level != engine::LogLevel::Info) std::fprintf(stderr, "%s\n", e.text.c_str());
  });
  engine::Engine engine;
  RegisterGameTypes(engine.types());
  engine.scenes().SetContentRoot(argv[1]);
  int failed = 0;
  for (int i = 3; i < argc; ++i) {
    const std::string name = argv[i];
    std::string error;
    try {
      engine.scenes().Inspect(name, [&](engine::Scene& scene) {
        if (!engine::BakeSceneNavMesh(scene, engine::NavMeshSettings{}, out / (name + ".nav"), &error)) ++failed;
      });
    } catch (const std::exception& e) {
      error = e.what();
      ++failed;
    }
    if (!error.empty()) std::fprintf(stderr, "valdra_bake_navmeshes: %s\n", error.c_str());
  }
  return failed ? 1 : 0;
}
