// The headless game runner: starts the "Globals" scene on the bundled content and runs the game
// at a fixed frame time, printing the game's log.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/GameTypes.hpp"
#include "app/play/PlayRunner.hpp"
#include "app/play/PlayScript.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/scene/SceneManager.hpp"

namespace {

struct Options {
  std::string scene = "Globals";
  double seconds = 10.0;
  std::string untilScene;
  float dt = 1.0f / 60.0f;
  bool realtime = false;
  bool stats = false;
  std::string play;  // a scripted play: its report goes to stdout, the game's log only with --log
  bool log = false;
};

void Usage() {
  std::fprintf(stderr,
               "usage: valdra [--scene NAME] [--seconds N] [--until-scene NAME] [--dt SECONDS] [--realtime] [--stats]\n"
               "       valdra --play FILE [--scene NAME] [--dt SECONDS] [--log]\n");
}

bool Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    const char* v = nullptr;
    if (a == "--scene" && (v = value())) o.scene = v;
    else if (a == "--seconds" && (v = value())) o.seconds = std::atof(v);
    else if (a == "--until-scene" && (v = value())) o.untilScene = v;
    else if (a == "--dt" && (v = value())) o.dt = static_cast<float>(std::atof(v));
    else if (a == "--realtime") o.realtime = true;
    else if (a == "--stats") o.stats = true;
    else if (a == "--play" && (v = value())) o.play = v;
    else if (a == "--log") o.log = true;
    else return false;
  }
  return o.seconds >= 0.0 && o.dt > 0.0f;
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  std::size_t i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

// Runs the play file on the game booted from options.scene; its report goes to stdout. Exit 1
// when the file cannot be read or parsed or a step could not be done.
int Play(const Options& options) {
  std::ifstream file(options.play);
  if (!file) {
    std::fprintf(stderr, "valdra: cannot read play file '%s'\n", options.play.c_str());
    return 1;
  }
  std::stringstream text;
  text << file.rdbuf();
  std::vector<play::Step> steps;
  try {
    steps = play::ParsePlay(text.str());
  } catch (const play::PlayError& e) {
    std::fprintf(stderr, "valdra: %s: %s\n", options.play.c_str(), e.what());
    return 1;
  }
  engine::Engine engine;
  RegisterGameTypes(engine.types());
  play::PlayRunner runner(engine, std::cout, options.dt);
  const bool log = options.log;
  const int sink = engine::Log::AddSink([&runner, log](const engine::LogEntry& e) {
    if (e.level == engine::LogLevel::Error) runner.NoteError(e.text);
    if (log) std::fprintf(stderr, "%s\n", e.text.c_str());
  });
  bool ok = false;
  try {
    engine.scenes().LoadScene(options.scene);
    ok = runner.Run(steps);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "valdra: %s\n", e.what());
  }
  engine.Quit();
  engine::Log::RemoveSink(sink);  // the runner goes before the engine's teardown logs
  std::cout.flush();
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) {
    Usage();
    return 2;
  }
  if (!options.play.empty()) return Play(options);
  engine::Log::AddSink([](const engine::LogEntry& e) {
    const char* level = e.level == engine::LogLevel::Error ? "[error] " : e.level == engine::LogLevel::Warning ? "[warn] " : "";
    std::printf("%s%s\n", level, e.text.c_str());
  });

  using Clock = std::chrono::steady_clock;
  const auto started = Clock::now();
  engine::Engine engine;
  RegisterGameTypes(engine.types());
  if (options.realtime)
    engine.SetRealtimeSource([started] { return std::chrono::duration<double>(Clock::now() - started).count(); });
  try {
    engine.scenes().LoadScene(options.scene);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "valdra: %s\n", e.what());
    return 1;
  }

  std::vector<double> frameMs;
  double reachedAt = -1.0;
  int frames = 0;
  while (engine.time().time + 1e-9 < options.seconds) {
    const auto t0 = Clock::now();
    engine.Tick(options.dt);
    ++frames;
    const auto t1 = Clock::now();
    frameMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    engine::Scene* active = engine.scenes().activeScene();
    if (!options.untilScene.empty() && active && active->name() == options.untilScene) {
      reachedAt = std::chrono::duration<double, std::milli>(t1 - started).count();
      break;
    }
    if (options.realtime) std::this_thread::sleep_until(t0 + std::chrono::duration<double>(options.dt));
  }
  engine.Quit();  // the game's saves at quit, before the world is torn down
  engine::Scene* active = engine.scenes().activeScene();
  std::printf("Ran %d frames, %.2f s of game time; active scene: %s\n", frames, engine.time().time,
              active ? active->name().c_str() : "none");
  if (options.stats) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("frame ms: p50 %.3f  p90 %.3f  p99 %.3f  max %.3f\n", Percentile(frameMs, 0.5), Percentile(frameMs, 0.9),
                Percentile(frameMs, 0.99), Percentile(frameMs, 1.0));
    if (reachedAt >= 0) std::printf("'%s' active after %.1f ms of wall time\n", options.untilScene.c_str(), reachedAt);
    std::printf("peak memory: %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
  }
  if (!options.untilScene.empty() && reachedAt < 0) {
    std::fprintf(stderr, "valdra: scene '%s' never became active\n", options.untilScene.c_str());
    return 1;
  }
  return 0;
}
