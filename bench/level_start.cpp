// The level start of the bundled Location1 with a 40-character route at delay 0 (the start
// sequence, all 40 made inside it), and one frame of that level afterwards: the 40 walking
// between Waypoint5 and Waypoint6, the body scan and the wall check running.
#include <benchmark/benchmark.h>

#include <string>

#include "app/GameTypes.hpp"
#include "combat/characters/CharacterManager.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Scene.hpp"
#include "engine/nav/NavMeshAgent.hpp"
#include "tests/support/level/LevelStartWorld.hpp"

namespace {

// Route 90: forty bandits at once from Waypoint5 to Waypoint6, added to Location1's rows.
std::string FortyAtOnce() {
  // The first entry is written here and the loop from 1 adds 39 more, which gives a list of 40
  // ones.
  std::string types = "[1";
  for (int i = 1; i < 40; ++i) types += ", 1";
  types += "]";
  // The two rows depend on each other: the manifest row for 'Location1' names the route through
  // its '[90]', so changing the route's id means changing both. The route's 5, 6 are its zones and
  // the 0 after the zone type is the delay.
  return "INSERT INTO EnemiesRoutes (id, enemy_type, start_zone, finish_zone, finish_zone_type, delay, "
         "generation_type, speed, attack_type, patrol_circle) VALUES (90, '" +
         types +
         "', 5, 6, 1, 0, 2, 3.5, 1, '0');"
         "INSERT INTO OnLevelManifest (id, scene_name, main_scenario_min, main_scenario_max, main_scenario_exceptions,"
         " OnLevelItems, OnLevelZones, OnLevelEvents, EnemiesRoutes, FriendlyRoutes, StartZone, OnLevelAnimals) VALUES"
         " (90, 'Location1', 0, 100, '0', '0', '0', '0', '[90]', '0', '', '0');";
}

// Member order matters: the log capture is built first and outlives the world, and e is a
// reference into w, so w must stand before it.
struct Level {
  engine::LogCapture quiet;
  levelstart_test::LevelStartWorld w;
  engine::Engine& e = w.world.engine;

  Level() {
    RegisterGameTypes(e.types());
    e.scenes().SetContentRoot(engine::ContentDir().string());
    w.Boot(FortyAtOnce());
  }
  // The tag alone would count other enemies too, so the name is compared as well; each match adds
  // 1.
  int Bandits() {
    int n = 0;
    for (auto* go : e.FindGameObjectsWithTag("Enemy")) n += go->name() == "bandit";
    return n;
  }
};

void BM_LevelStartLocation1With40AtOnce(benchmark::State& state) {
  Level level;
  int made = 0;
  for (auto _ : state) {
    // Loading the scene is left out of the time; the measured part is the single tick below.
    state.PauseTiming();
    engine::Scene& scene = level.e.scenes().LoadScene("Location1");
    state.ResumeTiming();
    level.e.Tick(0.0f);  // the start sequence
    state.PauseTiming();
    made = level.Bandits();
    // The scene is dropped and ticked once more, untimed, so the next iteration starts from a
    // newly loaded level.
    level.e.sceneList().Unload(scene);
    level.e.Tick(0.0f);
    state.ResumeTiming();
  }
  if (made < 40) state.SkipWithError("the route did not make its forty");
  state.counters["bandits"] = made;
}
BENCHMARK(BM_LevelStartLocation1With40AtOnce)->Unit(benchmark::kMillisecond);

void BM_Location1FrameWith40Walking(benchmark::State& state) {
  Level level;
  level.e.scenes().LoadScene("Location1");
  level.e.Tick(0.0f);
  // 90 ticks of 1/60 s are 1.5 s of game time, spent before anything is measured.
  for (int i = 0; i < 90; ++i) level.e.Tick(1.0f / 60.0f);  // past the game-started signal
  const glm::vec3 a = level.e.Find("Waypoint5")->transform().position();
  const glm::vec3 b = level.e.Find("Waypoint6")->transform().position();
  std::vector<engine::NavMeshAgent*> agents;
  // Any enemy with an agent is sent walking, not only the bandits of route 90, so the list may
  // hold more than 40.
  for (auto* go : level.e.FindGameObjectsWithTag("Enemy"))
    if (auto* agent = go->GetComponent<engine::NavMeshAgent>()) {
      agent->SetDestination(b);
      agents.push_back(agent);
    }
  long walking = 0;
  for (auto _ : state) {
    level.e.Tick(1.0f / 60.0f);
    for (auto* agent : agents) {
      // An agent still waiting for its path counts as walking, and its distance is then not looked
      // at.
      if (agent->pathPending() || agent->remainingDistance() > agent->stoppingDistance() + 0.5f) {
        ++walking;
        continue;
      }
      // An agent that stopped within 2 units of Waypoint6 goes back to Waypoint5; one that stopped
      // anywhere else is sent to Waypoint6.
      const bool atB = glm::length(agent->gameObject().transform().position() - b) < 2.0f;
      agent->SetDestination(atB ? a : b);
    }
  }
  if (agents.size() < 40 || walking == 0) state.SkipWithError("the forty did not walk");
  state.counters["agents"] = static_cast<double>(agents.size());
  state.counters["walking"] = benchmark::Counter(static_cast<double>(walking), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Location1FrameWith40Walking)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
