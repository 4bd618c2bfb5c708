#pragma once
// A bundled level scene loaded on the booted stores, not ticked (the level start does not run),
// with its orchestrator and the static data at hand: for tests that check that the content holds
// what the code and the data name. Also child and tag lookups that see inactive objects (the
// templates) and the scene's manifest rows over every story step.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/GameTypes.hpp"
#include "engine/core/Paths.hpp"
#include "engine/scene/SceneManager.hpp"
#include "foundation/data/DataManager.hpp"
#include "foundation/data/records/DictBase.hpp"
#include "foundation/data/records/DictStory.hpp"
#include "level/manager/ApplicableManifest.hpp"
#include "level/manager/GameManager.hpp"
#include "tests/support/foundation/GameWorld.hpp"

namespace app_test {

struct LevelSceneWorld {
  game_test::GameWorld world;
  DataManager* dict = nullptr;
  GameManager* gm = nullptr;

  // The booted stores only, no scene.
  void Boot() {
    world.engine.scenes().SetContentRoot(engine::ContentDir().string());
    RegisterGameTypes(world.engine.types());
    world.Boot();
    dict = G::O->Dictionary.Get();
  }

  void Load(const std::string& scene) {
    Boot();
    world.engine.scenes().LoadScene(scene);
    engine::GameObject* go = world.engine.FindWithTag("GameManager");
    ASSERT_NE(go, nullptr);
    gm = go->GetComponent<GameManager>();
    ASSERT_NE(gm, nullptr);
  }

  // Every applicable row of the scene over the main story's steps the data has.
  std::vector<std::shared_ptr<DictTypes::OnLevelManifest>> Rows(const std::string& scene) {
    std::vector<std::shared_ptr<DictTypes::OnLevelManifest>> out;
    std::set<int> seen;
    std::vector<int> steps{0};
    for (const auto& s : dict->GetTableData<DictTypes::MainScenario>()) steps.push_back(s->id);
    for (int step : steps)
      for (const auto& row : ApplicableManifestRows(*dict, scene, step))
        if (seen.insert(row->id).second) out.push_back(row);
    return out;
  }

  static engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
    if (!parent) return nullptr;
    for (std::size_t i = 0; i < parent->childCount(); ++i)
      if (parent->GetChild(i)->name() == name) return parent->GetChild(i);
    return nullptr;
  }

  // The first descendant with the tag, depth first, inactive ones included.
  static engine::GameObject* Tagged(engine::GameObject& root, const std::string& tag) {
    for (std::size_t i = 0; i < root.childCount(); ++i) {
      engine::GameObject* c = root.GetChild(i);
      if (c->CompareTag(tag)) return c;
      if (engine::GameObject* found = Tagged(*c, tag)) return found;
    }
    return nullptr;
  }
};

}  // namespace app_test
