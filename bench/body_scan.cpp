// The level's body scan: one check with 40 characters and 20 lootables about the player
// (hostiles far and near, friends standing, bodies and crates lit and unlit).
#include <benchmark/benchmark.h>

#include <string>

#include "combat/characters/CharacterManager.hpp"
#include "combat/loot/CollectableResourceHandler.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/view/Outline.hpp"
#include "level/manager/BodyScan.hpp"
#include "level/manager/GameManager.hpp"

namespace {

// A character's model: hips with the dressing holders below, as the spawner's copies have.
engine::GameObject* Model(engine::Engine& e, const std::string& name, const char* tag, glm::vec3 at) {
  engine::GameObject* go = e.CreateObject(name);
  go->SetTag(tag);
  go->transform().SetPosition(at);
  engine::GameObject* hips = e.CreateObject("mixamorig:Hips", go);
  hips->transform().SetLocalPosition({0, 1, 0});
  for (const char* holder : {"Hat", "Armor", "Mask", "Backpack", "RightHand"}) {
    engine::GameObject* h = e.CreateObject(holder, hips);
    h->SetTag(holder);
    e.CreateObject("Model", h)->SetActive(false);
  }
  go->AddComponent<engine::Outline>();
  return go;
}

void BM_BodyScanCheck(benchmark::State& state) {
  engine::LogCapture quiet;  // no bus or stores here: their absence is logged, not measured
  engine::Engine e;
  engine::GameObject* player = e.CreateObject("PlayerMain");
  player->SetTag("Player");
  auto* gm = e.CreateObject("GameManager")->AddComponent<GameManager>();
  gm->SetEnabled(false);
  gm->playerInstanceMain = player;
  for (int i = 0; i < 40; ++i) {
    const bool hostile = i % 4 != 0;
    const float r = 3.0f + static_cast<float>(i);
    auto* c = Model(e, "Character" + std::to_string(i), hostile ? "Enemy" : "Character", {r, 0, static_cast<float>(i % 7)})
                  ->AddComponent<CharacterManager>();
    c->playerSide = hostile ? 2 : 1;
  }
  for (int i = 0; i < 20; ++i) {
    const float r = 1.0f + 0.8f * static_cast<float>(i);
    engine::GameObject* go = i % 2 ? Model(e, "Body" + std::to_string(i), "DeadEnemyWithLoot", {-r, 0, 1})
                                   : e.CreateObject("Crate" + std::to_string(i));
    if (!(i % 2)) {
      go->SetTag("DeadEnemyWithLoot");
      go->transform().SetPosition({0, 0, -r});
      go->AddComponent<engine::Outline>();
      go->AddComponent<CollectableResourceHandler>()->distanceToSearchMod = -0.5f;
    } else {
      go->AddComponent<CharacterManager>()->isActive = false;
    }
  }
  e.Tick(0.02f);
  BodyScan::Check(*gm);  // settles the mode: the checks measured change nothing
  for (auto _ : state) {
    BodyScan::Check(*gm);
    benchmark::DoNotOptimize(gm->canExamineCorpse);
  }
}
BENCHMARK(BM_BodyScanCheck)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
