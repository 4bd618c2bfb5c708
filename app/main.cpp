// The headless game runner: boots the "Globals" scene on the bundled content, as the game starts,
// and runs the game at a fixed frame time, printing the game's log, or runs a scripted play.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/GameTypes.hpp"
#include "app/RunnerOptions.hpp"
#include "app/play/PlayClock.hpp"
#include "app/play/PlayRunner.hpp"
#include "app/play/PlayScript.hpp"
#include "app/play/PlayService.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/scene/SceneManager.hpp"
#include "foundation/data/DataManager.hpp"
#include "foundation/global/Global.hpp"
#include "foundation/scenes/onGlobalsLoaded.hpp"

namespace {

constexpr const char* kBootScene = "Globals";
constexpr const char* kLoadingScene = "LoadingScene";

std::string LogLine(const engine::LogEntry& e) {
  const char* level = e.level == engine::LogLevel::Error ? "[error] " : e.level == engine::LogLevel::Warning ? "[warn] " : "";
  return level + e.text;
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  std::size_t i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

// A scene named on the command line must be there before anything runs (exit 2 otherwise).
// --scene also refuses the loading screen, which the game shows between scenes, never as one.
bool CheckScene(engine::Engine& engine, const char* option, const std::string& name) {
  if (name.empty()) return true;
  if (!engine.scenes().Exists(name)) {
    std::fprintf(stderr, "valdra: %s: no scene '%s' in the content\n", option, name.c_str());
    return false;
  }
  if (name == kLoadingScene && std::string(option) == "--scene") {
    std::fprintf(stderr, "valdra: --scene: '%s' is the loading screen, not a game scene\n", kLoadingScene);
    return false;
  }
  return true;
}

// Starts the game as it starts: "Globals" first (the global object and its services), whose
// start-up step then switches to the first game scene, or to `scene` when one is given.
void Boot(engine::Engine& engine, const std::string& scene) {
  engine.scenes().LoadScene(kBootScene);
  if (scene.empty() || scene == kBootScene) return;
  auto* start = engine.FindObjectOfType<onGlobalsLoaded>(true);
  const int index = start ? static_cast<int>(start->nextSceneIndex) : -1;
  if (index < 1 || index >= static_cast<int>(start->scenesIndexes.size()))
    throw std::runtime_error(std::string("--scene: '") + kBootScene + "' switches to no game scene to replace");
  start->scenesIndexes[static_cast<std::size_t>(index)] = scene;
}

// The progress store refused at its opening (damaged, newer, unwritable): the game ran without
// it and the file is as it was; the runner says so and exits non-zero.
bool StoreRefused() {
  DataManager* progress = G::O ? G::O->Metrics.Get() : nullptr;
  if (!progress || progress->usable()) return false;
  std::fprintf(stderr, "valdra: the progress store was refused; the game ran without it and left its file as it was\n");
  return true;
}

// Detaches a log sink when it goes, after everything made after it (the engine's teardown logs).
struct SinkGuard {
  int id;
  ~SinkGuard() { engine::Log::RemoveSink(id); }
};

// Runs the play file on the booted game; its report goes to stdout, each failure also to stderr
// with the play's file and line. Exit 1 when the file cannot be read or parsed, a step could
// not be done, the game logged an error or the progress store was refused.
int Play(const runner::Options& options) {
  std::vector<play::Step> steps;
  try {
    steps = play::LoadPlay(options.play);
  } catch (const play::PlayError& e) {
    if (e.line() > 0) std::fprintf(stderr, "valdra: %s:%d: %s\n", options.play.c_str(), e.line(), e.what());
    else std::fprintf(stderr, "valdra: %s: %s\n", options.play.c_str(), e.what());
    return 1;
  }
  // The sink outlives the engine: what its teardown logs goes to stderr with --log, else nowhere.
  play::PlayRunner* noteTo = nullptr;
  const bool log = options.log;
  const SinkGuard sink{engine::Log::AddSink([&noteTo, log](const engine::LogEntry& e) {
    if (noteTo) noteTo->Note(e);
    if (log) std::fprintf(stderr, "%s\n", LogLine(e).c_str());
  })};
  // The play's own game service, started before the game so that nothing the game sends can
  // reach the network, stopped after the engine's quit.
  play::PlayService service;
  if (!service.Start()) {
    std::fprintf(stderr, "valdra: %s: the play's server: %s\n", options.play.c_str(), service.error().c_str());
    return 1;
  }
  auto engine = std::make_unique<engine::Engine>();
  // The wall clock follows the game from a fixed second, so a play's dates and raid times repeat.
  const auto wallClock = std::make_shared<play::PlayClock>(*engine);
  const engine::ScopedClock clock(wallClock);
  RegisterGameTypes(engine->types());
  if (!CheckScene(*engine, "--scene", options.scene)) return 2;
  play::PlayRunner runner(*engine, std::cout, options.dt);
  runner.UseClock(wallClock.get());
  runner.UseService(&service);
  noteTo = &runner;
  // The boot waits for the steps that set what it starts from (the clock, a progress database).
  runner.UseBoot([&engine, &options] { Boot(*engine, options.scene); },
                 std::filesystem::absolute(options.play).parent_path());
  // `restart`: after the quit phase the old world goes before the new one is made, on the same
  // data folder.
  runner.UseRestart([&engine, &options]() -> engine::Engine& {
    engine.reset();
    engine = std::make_unique<engine::Engine>();
    RegisterGameTypes(engine->types());
    try {
      Boot(*engine, options.scene);
    } catch (const std::exception& e) {
      engine::Log::Error(e.what());
    }
    return *engine;
  });
  try {
    runner.Run(steps);
  } catch (const std::exception& e) {
    engine::Log::Error(e.what());  // a failure of the play, reported with the others below
  }
  engine->Quit();
  runner.Flush();  // what the quit logged
  noteTo = nullptr;  // the runner goes before the engine's teardown logs
  service.Stop();
  std::cout.flush();
  for (const auto& f : runner.failures()) {
    if (f.line > 0) std::fprintf(stderr, "valdra: %s:%d: %s\n", options.play.c_str(), f.line, f.what.c_str());
    else std::fprintf(stderr, "valdra: %s: %s\n", options.play.c_str(), f.what.c_str());
  }
  const bool refused = StoreRefused();
  return runner.failures().empty() && !refused ? 0 : 1;
}

int Run(const runner::Options& options) {
  int errors = 0;
  const SinkGuard sink{engine::Log::AddSink([&errors](const engine::LogEntry& e) {
    if (e.level == engine::LogLevel::Error) ++errors;
    std::printf("%s\n", LogLine(e).c_str());
  })};
  using Clock = std::chrono::steady_clock;
  const auto started = Clock::now();
  engine::Engine engine;
  RegisterGameTypes(engine.types());
  if (!CheckScene(engine, "--scene", options.scene) || !CheckScene(engine, "--until-scene", options.untilScene)) return 2;
  if (options.realtime)
    engine.SetRealtimeSource([started] { return std::chrono::duration<double>(Clock::now() - started).count(); });
  try {
    Boot(engine, options.scene);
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
  std::fflush(stdout);
  int status = 0;
  if (!options.untilScene.empty() && reachedAt < 0) {
    std::fprintf(stderr, "valdra: scene '%s' did not become active within %g s of game time\n", options.untilScene.c_str(),
                 options.seconds);
    status = 1;
  }
  if (StoreRefused()) status = 1;
  if (errors > 0) {
    std::fprintf(stderr, "valdra: the game logged %d error%s (the [error] lines above)\n", errors, errors == 1 ? "" : "s");
    status = 1;
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  runner::Options options;
  try {
    options = runner::ParseOptions(argc, argv);
  } catch (const runner::UsageError& e) {
    std::fprintf(stderr, "valdra: %s\n%s", e.what(), runner::Usage());
    return 2;
  }
  if (options.help) {
    std::fputs(runner::Usage(), stdout);
    return 0;
  }
  return options.play.empty() ? Run(options) : Play(options);
}
