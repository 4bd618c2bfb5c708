// The bundled content of the fights: the names the characters' and the survivor's fighting code
// looks for are in the level scenes and the data. The survivor holds a model of every weapon
// (named after its picture, collider off, guns with a muzzle point); the animal is tagged
// "Animal", walks with an agent and has its clips; the patrol points and circles the routes and
// animals name are there; triggers other than waypoints let sight lines pass; every sound the
// fights play is a clip; the data has a thrown weapon, a friendly type with a pistol, a
// re-routing row for the trader, patrols of both kinds and a guarded zone; the gas scene loads.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/GameTypes.hpp"
#include "combat/characters/CharacterManager.hpp"
#include "engine/canvas/Animation.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/Paths.hpp"
#include "engine/nav/NavMeshAgent.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/scene/Resources.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/view/Renderer.hpp"
#include "foundation/data/DataManager.hpp"
#include "foundation/data/records/DictBase.hpp"
#include "foundation/data/records/DictCharacters.hpp"
#include "foundation/data/records/DictItems.hpp"
#include "foundation/data/records/DictStory.hpp"
#include "foundation/utils/JSONRead.hpp"
#include "level/manager/ApplicableManifest.hpp"
#include "level/manager/GameManager.hpp"
#include "level/story/IdList.hpp"
#include "tests/support/app/LevelSceneWorld.hpp"

namespace {

using app_test::LevelSceneWorld;

void Walk(engine::GameObject& o, const std::string& path, std::vector<std::pair<engine::GameObject*, std::string>>& out) {
  out.emplace_back(&o, path);
  for (std::size_t i = 0; i < o.childCount(); ++i) Walk(*o.GetChild(i), path + "/" + o.GetChild(i)->name(), out);
}

class FightsContentTest : public ::testing::TestWithParam<const char*>, protected LevelSceneWorld {
 protected:
  void SetUp() override { Load(GetParam()); }

  // Every object of the scene with its path, inactive ones (the templates) included.
  std::vector<std::pair<engine::GameObject*, std::string>> All() {
    std::vector<std::pair<engine::GameObject*, std::string>> out;
    for (engine::GameObject* root : world.engine.AllRoots())
      if (root->scene() == world.engine.scenes().activeScene()) Walk(*root, root->name(), out);
    return out;
  }

  std::vector<std::shared_ptr<DictTypes::OnLevelManifest>> Rows() { return LevelSceneWorld::Rows(GetParam()); }
};

TEST_P(FightsContentTest, TheSurvivorHoldsAModelOfEveryWeaponWithItsColliderOff) {
  ASSERT_NE(gm->player.Get(), nullptr);
  engine::GameObject* hand = Tagged(*gm->player.Get(), "RightHand");
  ASSERT_NE(hand, nullptr);
  int weapons = 0;
  for (const auto& item : dict->GetTableData<DictTypes::Equipment>()) {
    if (item->gun_type < 1 || item->gun_type > 7) continue;
    ++weapons;
    const std::string pic = item->pic.value_or("");
    SCOPED_TRACE("item " + std::to_string(item->id) + " '" + pic + "'");
    engine::GameObject* model = Child(hand, pic);
    ASSERT_NE(model, nullptr);
    EXPECT_FALSE(model->activeSelf());
    auto* collider = model->GetComponent<engine::Collider>();
    ASSERT_NE(collider, nullptr);  // a throw enables the copy's
    EXPECT_FALSE(collider->enabled());
    const bool gun = item->gun_type == 3 || item->gun_type == 4 || item->gun_type == 7;
    EXPECT_EQ(Tagged(*model, "MuzzlePoint") != nullptr, gun);
  }
  EXPECT_GE(weapons, 7);
}

TEST_P(FightsContentTest, TheAnimalIsTaggedWalksWithAnAgentAndHasItsClips) {
  engine::GameObject* cock = Child(gm->charactersList.Get(), "cock");
  ASSERT_NE(cock, nullptr);
  EXPECT_TRUE(cock->CompareTag("Animal"));
  EXPECT_NE(cock->GetComponent<engine::NavMeshAgent>(), nullptr);
  auto* manager = cock->GetComponent<CharacterManager>();
  ASSERT_NE(manager, nullptr);
  EXPECT_TRUE(manager->isAnimal);
  EXPECT_EQ(manager->actionType, "moveToWaypoint");
  EXPECT_TRUE(manager->isPatrolling);
  auto* clips = cock->GetComponent<engine::Animation>();
  ASSERT_NE(clips, nullptr);
  for (const char* clip : {"Arm_cock|eat", "Arm_cock|Walk_fast", "Arm_cock|dead"})
    EXPECT_NE(clips->FindClip(clip), nullptr) << clip;
}

TEST_P(FightsContentTest, PatrolPointsAndEveryNamedPatrolCircleAreThereWithRenderers) {
  std::set<std::string> circles;
  for (const auto& row : Rows()) {
    for (int id : IdList::Parse(row->EnemiesRoutes)) {
      const std::string circle = dict->GetRowData<DictTypes::EnemiesRoutes>(id)->patrol_circle.value_or("0");
      if (circle != "0") circles.insert(circle);
    }
    const auto animals = Utils::JSONRead::Parse(row->OnLevelAnimals);
    if (animals.is_array())
      for (const auto& entry : animals)
        if (entry.is_array() && entry.size() >= 3 && entry[2].is_string()) circles.insert(entry[2].get<std::string>());
  }
  for (const std::string& name : circles) {
    SCOPED_TRACE(name);
    engine::GameObject* circle = world.engine.Find(name);
    ASSERT_NE(circle, nullptr);
    ASSERT_GT(circle->childCount(), 0u);
    for (std::size_t i = 0; i < circle->childCount(); ++i)
      EXPECT_NE(circle->GetChild(i)->GetComponent<engine::Renderer>(), nullptr) << circle->GetChild(i)->name();
  }
  if (std::string(GetParam()) == "Location1") {
    EXPECT_FALSE(circles.empty());
  }
  const auto points = world.engine.FindGameObjectsWithTag("PatrolPoint");
  if (std::string(GetParam()) != "Street") {
    EXPECT_GE(points.size(), 3u);
  }
  for (engine::GameObject* p : points) EXPECT_NE(p->GetComponent<engine::Renderer>(), nullptr) << p->name();
}

TEST_P(FightsContentTest, TriggersOtherThanWaypointsLetSightLinesPass) {
  const int ignore = engine::LayerMask::NameToLayer("Ignore Raycast");
  const int waypoints = engine::LayerMask::NameToLayer("Waypoints");
  const int projectiles = engine::LayerMask::NameToLayer("ProjectilesPass");  // shots: no cast sees them
  int triggers = 0;
  for (const auto& [go, path] : All())
    for (auto* collider : go->GetComponents<engine::Collider>()) {
      if (!collider->isTrigger) continue;
      ++triggers;
      if (go->CompareTag("Waypoint")) {
        EXPECT_EQ(go->layer(), waypoints) << path;
      } else if (go->layer() != projectiles) {
        EXPECT_EQ(go->layer(), ignore) << path;
      }
    }
  EXPECT_GT(triggers, 0);
}

TEST_P(FightsContentTest, EverySoundTheFightsPlayIsAClip) {
  std::vector<std::string> names{"get-hit-02", "noarmor", "reload", "pistol1-shooting", "assault-rifle-single-shot",
                                 "assault-rifle-loop", "knife", "bullethit_1", "bullethit_2", "inspection", "jump",
                                 "get-coins"};
  for (int i = 1; i <= 6; ++i) names.push_back("punch" + std::to_string(i));
  for (int i = 1; i <= 4; ++i) names.push_back("zombiehit" + std::to_string(i));
  for (int i = 1; i <= 5; ++i) names.push_back("zombie" + std::to_string(i));
  for (int i = 1; i <= 9; ++i) names.push_back("footstep" + std::to_string(i));
  // The sound manager plays only the clips it lists (on "Globals"): a clip it lacks is silent.
  std::ifstream in(std::string(VALDRA_CONTENT_DIR) + "/scenes/Globals.json");
  const nlohmann::json globals = nlohmann::json::parse(in);
  std::set<std::string> listed;
  std::vector<const nlohmann::json*> open{&globals["objects"]};
  while (!open.empty()) {
    const nlohmann::json& objects = *open.back();
    open.pop_back();
    for (const auto& o : objects) {
      for (const auto& c : o.value("components", nlohmann::json::array()))
        if (c.value("type", "") == "SimpleAudioManager")
          for (const auto& clip : c.value("audioClips", nlohmann::json::array())) listed.insert(clip.get<std::string>());
      if (o.contains("children")) open.push_back(&o["children"]);
    }
  }
  for (const auto& name : names) {
    EXPECT_TRUE(world.engine.resources().Exists("Audio/" + name)) << name;
    EXPECT_TRUE(listed.count("Audio/" + name)) << name << " is not among the sound manager's clips";
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, FightsContentTest, ::testing::Values("Base", "Location1", "Street"));

// The rows the fights' sample needs, over the whole data.
class FightsDataTest : public ::testing::Test, protected LevelSceneWorld {
 protected:
  void SetUp() override { Boot(); }
  bool Carries(const DictTypes::EnemiesTypes& type, int gunType) {
    for (int id : IdList::Parse(type.weapons_id)) {
      bool known = false;
      auto item = dict->GetRowData<DictTypes::Equipment>(id, known);
      if (known && item->gun_type == gunType) return true;
    }
    return false;
  }
  // Routes of the manifest rows of Location1 over every story step.
  std::set<int> Location1Routes() {
    std::set<int> out;
    for (const auto& row : dict->GetTableData<DictTypes::OnLevelManifest>())
      if (row->scene_name.value_or("") == "Location1")
        for (int id : IdList::Parse(row->EnemiesRoutes)) out.insert(id);
    return out;
  }
};

TEST_F(FightsDataTest, TheSampleHasEachKindOfFightRow) {
  bool thrown = false;
  for (const auto& item : dict->GetTableData<DictTypes::Equipment>()) thrown |= item->gun_type == 5;
  EXPECT_TRUE(thrown) << "no thrown weapon (gun_type 5)";

  bool pistolFriend = false;
  bool traderRerouted = false;
  for (const auto& route : dict->GetTableData<DictTypes::FriendlyRoutes>())
    for (int typeId : IdList::Parse(route->friendly_type)) {
      auto type = dict->GetRowData<DictTypes::EnemiesTypes>(typeId);
      if (route->generation_type == 2 && Carries(*type, 3)) pistolFriend = true;
      if (route->generation_type == 1 && type->name.value_or("") == "Trader") traderRerouted = true;
    }
  EXPECT_TRUE(pistolFriend) << "no friendly route spawning a type with a pistol";
  EXPECT_TRUE(traderRerouted) << "no generation-1 friendly route naming the trader";

  std::set<int> attackTypes;
  for (int id : Location1Routes()) attackTypes.insert(dict->GetRowData<DictTypes::EnemiesRoutes>(id)->attack_type);
  EXPECT_TRUE(attackTypes.count(2)) << "no Location1 route patrolling at a waypoint";
  EXPECT_TRUE(attackTypes.count(4)) << "no Location1 route patrolling over patrol points";

  // A guarded zone: a zone event of Location1's manifest that sends an enemies route.
  bool guarded = false;
  for (const auto& row : dict->GetTableData<DictTypes::OnLevelManifest>()) {
    if (row->scene_name.value_or("") != "Location1") continue;
    for (int id : IdList::Parse(row->OnLevelEvents)) {
      auto ev = dict->GetRowData<DictTypes::OnLevelEvents>(id);
      if (ev->event_type == 0 && !IdList::Parse(ev->EnemiesRoutes).empty()) guarded = true;
    }
  }
  EXPECT_TRUE(guarded) << "no zone of Location1 guarded by a route";
}

}  // namespace
