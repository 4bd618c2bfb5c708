// Angler worms in the bundled game: "Globals" boots into Base, the survivor goes out to
// Location1 as its exit sends him, and 10 copies of the director's worm model
// (GameManager/Characters/worm, the model its spawner copies) sit in a ring of 5 m round him in
// the open south of the forest, each facing him. Every frame each worm watches him (distance,
// field of view, a line cast), attacks while it sees him and spits from its heads; the spits
// fly and hit him. Location1's own level (its routes, animal, waypoints, HUD, wall check) runs
// as in play. The survivor is kept alive (hit points and health topped up between frames).
//
// BM_WormsWatching is the fight frame (goal: within the fights' 1 ms); BM_Location1NoWorms is
// the same frame without the worms, the reference of the same run. Both count their work and
// fail when a frame did none: the worms' sightings, spits and casts, the level's frames.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "combat/characters/StaticCharacterManager.hpp"
#include "combat/player/PlayerManager.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Math.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "foundation/events/HeroEvent.hpp"
#include "foundation/global/Services.hpp"
#include "foundation/global/Variables.hpp"
#include "foundation/scenes/SceneLoader.hpp"
#include "level/manager/GameManager.hpp"
#include "player/state/PlayerData.hpp"
#include "bench/ProjectileTally.hpp"
#include "tests/support/app/BootedGame.hpp"

namespace {

constexpr int kWorms = 10;
constexpr float kRing = 5.0f;                          // metres from the survivor, within their sight of 8
const glm::vec3 kArena{10.0f, 0.0f, -15.0f};           // open ground south of the forest's fights
constexpr float kHuge = 1e6f;  // a spit of 10 still shows in a float

GameManager* Director(engine::Engine& e) {
  engine::GameObject* director = e.FindWithTag("GameManager");
  return director ? director->GetComponent<GameManager>() : nullptr;
}

struct WormWork {
  long sightings = 0;  // worm frames ending in "attackEnemy"
  long spits = 0;      // projectiles made
  long survivorHits = 0;
  long frames = 0;
};

struct WormsInLocation1 {
  engine::LogCapture quiet;  // the boot's lines stay out of the figures
  app_test::BootedGame game;
  engine::Engine& e = game.e;
  engine::Handle<engine::GameObject> survivor;
  std::vector<engine::Handle<StaticCharacterManager>> worms;
  std::vector<engine::ObjectId> flying;
  float survivorLastHP = 0.0f;
  WormWork counted;
  std::string failure;

  explicit WormsInLocation1(int count) {
    if (!game.RunUntilScene("Base")) {
      failure = "the game did not reach Base";
      return;
    }
    for (int i = 0; i < 60; ++i) e.Tick(app_test::kFrame);
    // Out as Base's exit sends him: from Base, so Location1 puts him at its exit back.
    ::Variables* run = Services::Variables();
    ::SceneLoader* loader = Services::SceneLoader();
    if (!run || !loader) {
      failure = "no Variables or SceneLoader";
      return;
    }
    run->previousScene = "Base";
    loader->Load("Location1");
    if (!game.RunUntilScene("Location1")) {
      failure = "the game did not reach Location1";
      return;
    }
    for (int i = 0; i < 120; ++i) e.Tick(app_test::kFrame);  // the loading screen goes, the game starts
    survivor = e.FindWithTag("Player");
    GameManager* gm = Director(e);
    auto* body = survivor.Get() ? survivor->GetComponent<PlayerManager>() : nullptr;
    if (!gm || !body) {
      failure = "Location1 has no director or no survivor";
      return;
    }
    engine::GameObject* model = gm->charactersList.Get() ? gm->charactersList->Find("worm") : nullptr;
    if (!model) {
      failure = "Location1 has no worm model";
      return;
    }
    survivor->transform().Teleport(kArena);
    body->hp = body->dictHP = kHuge;
    survivorLastHP = body->hp;
    // The stored health too: ten spits landing in one frame would empty a health of 100, and
    // the survivor would die before the top-up.
    if (PlayerData* data = Services::Get(&Global::PlayerData, "PlayerData")) data->health = data->healthMax = kHuge;

    auto ready = std::make_shared<HeroEvent>();
    ready->status = HeroEvent::Status::Ready;
    GameManager::EventData order;
    order.generation_type = 2;
    order.animation = "0";
    for (int i = 0; i < count; ++i) {
      engine::GameObject* copy = e.Instantiate(*model);
      if (!copy) continue;
      if (!copy->activeSelf()) copy->SetActive(true);
      const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
      const glm::vec3 at = kArena + kRing * glm::vec3(std::cos(angle), 0.0f, std::sin(angle));
      copy->transform().Teleport(at, engine::LookRotation(kArena - at, engine::kUp, copy->transform().rotation()));
      auto* worm = copy->GetComponent<StaticCharacterManager>();
      if (!worm) continue;
      // As the spawner makes one: its attack, hit points, side and order.
      worm->attackDamage = 10.0f;
      worm->hp = worm->dictHP = kHuge;
      worm->OnGameStarted(ready);
      worm->SetEvent(order);
      worms.emplace_back(worm);
    }
    if (static_cast<int>(worms.size()) != count) {
      failure = "not every worm was made";
      return;
    }
    for (int i = 0; i < 120; ++i) {  // the first attacks and spits in the air
      e.Tick(app_test::kFrame);
      Tally();
    }
    counted = WormWork{};
    quiet.Clear();
  }

  // Between frames: counts what the last frame did and tops the survivor up.
  void Tally() {
    counted.spits += bench_support::NewProjectiles(e, flying);
    ++counted.frames;
    for (const auto& w : worms)
      if (w.Get() && w->actionType == "attackEnemy") ++counted.sightings;
    // A hit lowers the body's hit points or the stored health (topped up again for the next).
    bool hit = false;
    if (auto* body = survivor.Get() ? survivor->GetComponent<PlayerManager>() : nullptr) {
      hit = body->hp < survivorLastHP;
      body->hp = survivorLastHP = kHuge;
    }
    if (PlayerData* data = Services::Get(&Global::PlayerData, "PlayerData")) {
      hit = hit || data->health < data->healthMax;
      data->health = data->healthMax;
    }
    counted.survivorHits += hit;
  }
};

void Run(benchmark::State& state, int count) {
  WormsInLocation1 fight(count);
  if (!fight.failure.empty()) {
    state.SkipWithError(fight.failure.c_str());
    return;
  }
  const engine::PhysicsWorld& world = engine::PhysicsSystem::Of(fight.e).world();
  const std::uint64_t castsBefore = world.castCount();
  for (auto _ : state) {
    fight.e.Tick(app_test::kFrame);
    state.PauseTiming();
    fight.Tally();
    state.ResumeTiming();
  }
  const std::uint64_t casts = world.castCount() - castsBefore;
  const WormWork& w = fight.counted;
  if (app_test::ActiveScene(fight.e) != "Location1") state.SkipWithError("the fight left Location1");
  else if (w.frames == 0) state.SkipWithError("no frame ran");
  else if (count > 0 && w.sightings == 0) state.SkipWithError("no worm saw the survivor");
  else if (count > 0 && w.spits == 0) state.SkipWithError("no worm spat");
  else if (count > 0 && w.survivorHits == 0) state.SkipWithError("no spit hit the survivor");
  else if (count > 0 && casts == 0) state.SkipWithError("no worm looked");
  auto perFrame = [&](double n) { return benchmark::Counter(n, benchmark::Counter::kAvgIterations); };
  state.counters["worms"] = static_cast<double>(fight.worms.size());
  state.counters["sightings"] = perFrame(static_cast<double>(w.sightings));
  state.counters["spits"] = perFrame(static_cast<double>(w.spits));
  state.counters["survivor_hits"] = perFrame(static_cast<double>(w.survivorHits));
  state.counters["casts"] = perFrame(static_cast<double>(casts));
}

void BM_WormsWatching(benchmark::State& state) { Run(state, kWorms); }
void BM_Location1NoWorms(benchmark::State& state) { Run(state, 0); }

// Ten seconds of each after two of warming up.
BENCHMARK(BM_WormsWatching)->Iterations(600)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Location1NoWorms)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
