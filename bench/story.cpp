// The story's hot paths. A kill with 30 open targets, 10 of them kill targets, next to the 10
// committed row writes it makes (the rest is lookups: goal within 1.2x). A player's entry into a
// waypoint that has applicable manifest rows, a spawn event, target-bound level events, sleepers
// and a story zone, all of it storing nothing (goal under 20 us).
#include <benchmark/benchmark.h>

#include "engine/core/Log.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "level/waypoints/WaypointManager.hpp"
#include "combat/characters/CharacterManager.hpp"
#include "tests/support/level/StoryWorld.hpp"

namespace {

struct QuietLog {
  int sink = engine::Log::AddSink([](const engine::LogEntry&) {});
  ~QuietLog() { engine::Log::RemoveSink(sink); }
};

// 30 open targets: 10 kill targets of type 1 that need far more kills, 20 of other kinds.
struct ThirtyOpen {
  QuietLog quiet;
  level_test::StoryWorld w;
  std::vector<std::shared_ptr<MetricsTypes::Targets>> killRows;
  ThirtyOpen() {
    std::string sql;
    for (int i = 0; i < 10; ++i)
      sql += level_test::TargetSql({.id = 200 + i, .type = 2, .enemyType = "[3, 1]", .enemyNumber = 1'000'000'000});
    for (int i = 0; i < 20; ++i) sql += level_test::TargetSql({.id = 300 + i, .type = i % 2 ? 31 : 41, .itemNumber = 5});
    w.world.EditDictionary(sql);
    w.Start();
    // Every third row a kill target, so the walk interleaves them.
    int kills = 0, others = 0;
    for (int i = 0; i < 30; ++i) {
      if (i % 3 == 0)
        killRows.push_back(w.GiveTarget(200 + kills++));
      else
        w.GiveTarget(300 + others++);
    }
  }
};

void BM_Killer_30OpenTargets_10KillTargets(benchmark::State& state) {
  ThirtyOpen t;
  auto kill = std::make_shared<HeroEvent>();
  kill->status = HeroEvent::Status::Killer;
  kill->victimID = 1;
  for (auto _ : state) t.w.Bus().Invoke(kill);
  state.counters["rows"] = static_cast<double>(t.w.Targets().size());
}
BENCHMARK(BM_Killer_30OpenTargets_10KillTargets)->Unit(benchmark::kMicrosecond);

// The yardstick: the same 10 rows written, each its own commit.
void BM_TenCommittedTargetRowWrites(benchmark::State& state) {
  ThirtyOpen t;
  int n = 0;
  for (auto _ : state) {
    for (const auto& row : t.killRows) {
      auto copy = std::make_shared<MetricsTypes::Targets>(*row);
      copy->enemies_total = ++n;
      t.w.Progress().UpdateRowData(copy);
    }
  }
}
BENCHMARK(BM_TenCommittedTargetRowWrites)->Unit(benchmark::kMicrosecond);

// The waypoint's trigger hooks, callable without a physics step.
class ProbeWaypoint : public WaypointManager {
 public:
  void Enter(engine::Collider& c) { OnTriggerEnter(c); }
  void Leave(engine::Collider& c) { OnTriggerExit(c); }
};

void BM_PlayerEntersABusyWaypoint(benchmark::State& state) {
  QuietLog quiet;
  level_test::StoryWorld w;
  const std::string manifest =
      "INSERT INTO OnLevelManifest (id, scene_name, main_scenario_min, main_scenario_max, main_scenario_exceptions,"
      " OnLevelItems, OnLevelZones, OnLevelEvents, EnemiesRoutes, FriendlyRoutes, StartZone, OnLevelAnimals) VALUES ";
  const std::string events =
      "INSERT INTO OnLevelEvents (id, event_type, waypoint_id, EnemiesRoutes, FriendlyRoutes, delay,"
      " max_enemies_in_zone, repeat, targets_id, item_id, building_id, location_name, prefab_name) VALUES ";
  w.world.EditDictionary(
      manifest + "(50, 'Woods', 0, 100, '[7]', '0', '[40]', '[50]', '0', '0', '', '0'),"
                 " (51, 'Woods', 0, 100, '0', '0', '[41]', '[51]', '0', '0', '', '0');" +
      events + "(50, 0, 8, '[1]', '0', 30, 2, 1, '0', 0, 0, 'Woods', ''),"
               " (51, 0, 9, '[1]', '0', 30, 2, 1, '0', 0, 0, 'Woods', ''),"
               " (52, 33, 8, '0', '0', 0, 0, 0, '[100]', 0, 0, 'Woods', 'Stash');" +
      level_test::TargetSql({.id = 100, .type = 33, .finishZone = 40, .itemId = 92, .itemNumber = 1}) +
      level_test::PopupSql(90, "smith") + level_test::ZoneSql(40, 90, 0, "[100]", "smith"));
  w.world.WriteScene("Woods", R"({"objects": [{"name": "Stash", "components": [{"type": "CollectableResourceHandler"}]}]})");
  w.Start("Woods");
  w.GiveTarget(100, std::string("smith"));
  w.CountPopupShown(90);
  engine::Engine& e = w.world.engine;
  engine::GameObject* go = e.CreateObject("Waypoint8");
  go->AddComponent<engine::SphereCollider>()->isTrigger = true;
  auto* waypoint = go->AddComponent<ProbeWaypoint>();
  waypoint->zonePointType = 2;
  waypoint->zonePointID = 40;
  engine::GameObject* player = e.CreateObject("PlayerMain");
  player->SetTag("Player");
  auto* body = player->AddComponent<engine::SphereCollider>();
  for (int i = 0; i < 10; ++i) {
    engine::GameObject* s = e.CreateObject("Sleeper" + std::to_string(i));
    s->SetTag("SleepingEnemy");
    auto* c = s->AddComponent<CharacterManager>();
    c->currentWaypoint = 3 + i % 2;  // another waypoint's sleepers: looked at, not woken
    c->hp = 100;
  }
  e.Tick(0.0f);
  const std::size_t rowsBefore = w.Targets().size();
  int n = 0;
  for (auto _ : state) {
    waypoint->Enter(*body);
    waypoint->Leave(*body);
    // Stopped routines leave the scheduler at the next frame, as they would in the game.
    if (++n % 64 == 0) {
      state.PauseTiming();
      e.Tick(0.0f);
      state.ResumeTiming();
    }
  }
  state.counters["stored"] = static_cast<double>(w.Targets().size() - rowsBefore);
}
BENCHMARK(BM_PlayerEntersABusyWaypoint)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
