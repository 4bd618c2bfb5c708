// The bundled level scenes hold everything their applicable manifest rows name: every model and
// resource by its picture name, the holders a model is dressed through, the start waypoints of
// the routes, the zone waypoints and blockers, the buildings' models, the place targets'
// waypoints, and every animator state, parameter and clip the level and the characters use.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/GameTypes.hpp"
#include "combat/characters/CharacterManager.hpp"
#include "combat/characters/StaticCharacterManager.hpp"
#include "combat/player/PlayerManager.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/canvas/Animation.hpp"
#include "engine/core/Paths.hpp"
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
#include "level/waypoints/WaypointManager.hpp"
#include "tests/support/app/LevelSceneWorld.hpp"

namespace {

// Turns a JSON array column into ints, in order and with repeats kept. Anything that does not
// parse to an array gives an empty vector, so a loop over an absent column runs zero times. "[3,
// 0, 7]" gives 3, 0 and 7; zeros stay in, and a caller that treats 0 as "none" must skip it
// itself.
std::vector<int> Ids(const std::optional<std::string>& text) {
  std::vector<int> out;
  const auto doc = Utils::JSONRead::Parse(text);
  if (doc.is_array())
    for (const auto& e : doc) out.push_back(Utils::JSONRead::ToInt(e));
  return out;
}

using app_test::LevelSceneWorld;

// The parameter is a scene name. It picks both the scene that SetUp loads and the manifest rows
// that are checked, so the two cannot drift apart.
class LevelContentTest : public ::testing::TestWithParam<const char*>, protected LevelSceneWorld {
 protected:
  void SetUp() override { Load(GetParam()); }

  // The base's Rows is qualified because this function hides it: an unqualified call with an
  // argument would find only this one, which takes none.
  std::vector<std::shared_ptr<DictTypes::OnLevelManifest>> Rows() { return LevelSceneWorld::Rows(GetParam()); }

  // A missing model is recorded as a failure but does not stop the test, since a gtest ASSERT
  // cannot be used in a function that returns a value. Callers must therefore test the result for
  // null.
  engine::GameObject* Model(int characterId) {
    const auto pic = dict->GetRowData<DictTypes::Characters>(characterId)->pic.value_or("");
    engine::GameObject* model = Child(gm->charactersList.Get(), pic);
    EXPECT_NE(model, nullptr) << GetParam() << ": no character model '" << pic << "'";
    return model;
  }

  // An ASSERT in here leaves only this function, so the caller goes on to the next character. An
  // animation of "0" stands for no extra state.
  void CheckHuman(engine::GameObject& model, const DictTypes::EnemiesTypes& type, const std::string& animation) {
    EXPECT_NE(model.GetComponent<CharacterManager>(), nullptr) << model.name();
    EXPECT_NE(Child(&model, "mixamorig:Hips"), nullptr) << model.name();
    // Pairs a holder's tag with the column listing what may hang there. The pointers refer into
    // the type's row, so the table must not outlive it.
    const std::pair<const char*, const std::optional<std::string>*> holders[] = {
        {"Hat", &type.hat_id}, {"Armor", &type.body_armor_id}, {"Mask", &type.mask_id},
        {"Backpack", &type.pack_id}, {"RightHand", &type.weapons_id}};
    for (const auto& [tag, column] : holders) {
      engine::GameObject* holder = Tagged(model, tag);
      EXPECT_NE(holder, nullptr) << model.name() << ": no holder tagged " << tag;
      for (int id : Ids(*column)) {
        // A 0 names no equipment, and the row lookup below is dereferenced unchecked, so it has to
        // be skipped first.
        if (id == 0) continue;
        const auto pic = dict->GetRowData<DictTypes::Equipment>(id)->pic.value_or("");
        EXPECT_NE(Child(holder, pic), nullptr) << model.name() << "/" << tag << ": no '" << pic << "'";
      }
    }
    auto* animator = model.GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr) << model.name();
    ASSERT_NE(animator->controller(), nullptr) << model.name();
    const engine::AnimatorController& c = *animator->controller();
    std::vector<std::string> states{"Idle", "Sad Idle", "Die", "Die2", "Rifle Die", "Rifle Die2",
                                    "Lying1", "Lying2", "Lying3", "Lying4"};
    if (animation != "0") states.push_back(animation);
    for (const auto& s : states) EXPECT_GE(c.layers[0].FindState(s), 0) << model.name() << ": no state " << s;
    for (const char* p : {"isAttacking", "isDead", "KnifeWeaponEquipped", "BluntWeaponEquipped", "StandingUp", "Speed"})
      EXPECT_GE(c.FindParameter(p), 0) << model.name() << ": no parameter " << p;
    // The death clips must carry both events somewhere; a set is enough because order and repeats
    // do not matter.
    for (const char* s : {"Die", "Die2", "Rifle Die", "Rifle Die2"}) {
      const int state = c.layers[0].FindState(s);
      // The loop over the states has already reported this one, and a negative index must not
      // reach the states array.
      if (state < 0) continue;
      std::set<std::string> calls;
      for (const auto& e : c.clips[c.layers[0].states[state].clip].events) calls.insert(e.function);
      EXPECT_TRUE(calls.count("Died") && calls.count("HighlightBody")) << model.name() << ": " << s;
    }
  }

  // Follows a route from its zones through its enemy types to each type's characters. A model
  // named by several routes is checked again for each, because the animation may differ.
  void CheckRoute(const std::optional<std::string>& types, int startZone, int finishZone, int finishType,
                  const std::string& animation) {
    EXPECT_NE(world.engine.Find("Waypoint" + std::to_string(startZone)), nullptr)
        << GetParam() << ": no start waypoint " << startZone;
    // The finish zone is looked up as a waypoint only for type 1; with type 1 and zone 6 the scene
    // needs "Waypoint6". Other types demand nothing here.
    if (finishType == 1) {
      EXPECT_NE(world.engine.Find("Waypoint" + std::to_string(finishZone)), nullptr)
          << GetParam() << ": no finish waypoint " << finishZone;
    }
    for (int typeId : Ids(types)) {
      auto type = dict->GetRowData<DictTypes::EnemiesTypes>(typeId);
      for (int characterId : Ids(type->character_id)) {
        engine::GameObject* model = Model(characterId);
        // A static enemy wears nothing and has its own states (WorldObjectsContentTest).
        if (model && !model->GetComponent<StaticCharacterManager>()) CheckHuman(*model, *type, animation);
      }
    }
  }
};

TEST_P(LevelContentTest, TheOrchestratorHasItsTemplates) {
  EXPECT_NE(gm->charactersList.Get(), nullptr);
  EXPECT_NE(gm->resourcesList.Get(), nullptr);
  ASSERT_NE(gm->player.Get(), nullptr);
  engine::GameObject* body = Tagged(*gm->player.Get(), "Player");
  ASSERT_NE(body, nullptr);
  EXPECT_NE(body->GetComponent<PlayerManager>(), nullptr);
  EXPECT_NE(gm->waypointAuraPrefab.Get(), nullptr);
  EXPECT_NE(gm->zonePointAuraPrefab.Get(), nullptr);
}

TEST_P(LevelContentTest, EveryApplicableRowFindsWhatItNames) {
  // Without rows the loop below would pass having checked nothing.
  const auto rows = Rows();
  ASSERT_FALSE(rows.empty());
  for (const auto& row : rows) {
    // Failures raised inside the helpers do not know the row, so the trace adds it to their
    // messages.
    SCOPED_TRACE(std::string(GetParam()) + " manifest row " + std::to_string(row->id));
    const auto items = Utils::JSONRead::Parse(row->OnLevelItems);
    const auto animals = Utils::JSONRead::Parse(row->OnLevelAnimals);
    // Items and animals share the same points, so either list is enough to require them.
    if (items.is_array() || animals.is_array()) {
      engine::GameObject* points = world.engine.Find("ResourcePoints");
      ASSERT_NE(points, nullptr);
      ASSERT_GT(points->childCount(), 0u);
      for (std::size_t i = 0; i < points->childCount(); ++i)
        EXPECT_NE(points->GetChild(i)->GetComponent<engine::Renderer>(), nullptr);
    }
    if (items.is_array())
      for (const auto& pair : items) {
        // Only the first element, the equipment id, matters here; the rest of the entry is not
        // read.
        const auto pic = dict->GetRowData<DictTypes::Equipment>(Utils::JSONRead::ToInt(pair[0]))->pic.value_or("");
        EXPECT_NE(Child(gm->resourcesList.Get(), pic), nullptr) << "no resource model '" << pic << "'";
      }
    if (animals.is_array())
      for (const auto& entry : animals) {
        auto type = dict->GetRowData<DictTypes::EnemiesTypes>(Utils::JSONRead::ToInt(entry[0]));
        // An empty list would let the loop below pass without looking at a single animal.
        ASSERT_FALSE(Ids(type->character_id).empty());
        for (int characterId : Ids(type->character_id)) {
          engine::GameObject* model = Model(characterId);
          if (!model) continue;
          EXPECT_NE(model->GetComponent<CharacterManager>(), nullptr);
          // Animals play named clips through an Animation component, so they are checked here and
          // not by CheckHuman, which expects an Animator with a controller.
          auto* clips = model->GetComponent<engine::Animation>();
          ASSERT_NE(clips, nullptr) << model->name();
          EXPECT_NE(clips->FindClip("Arm_cock|Walk_fast"), nullptr);
          EXPECT_NE(clips->FindClip("Arm_cock|dead"), nullptr);
        }
      }
    for (int id : Ids(row->EnemiesRoutes)) {
      auto route = dict->GetRowData<DictTypes::EnemiesRoutes>(id);
      CheckRoute(route->enemy_type, route->start_zone, route->finish_zone, route->finish_zone_type, "0");
    }
    for (int id : Ids(row->FriendlyRoutes)) {
      auto route = dict->GetRowData<DictTypes::FriendlyRoutes>(id);
      CheckRoute(route->friendly_type, route->start_zone, route->finish_zone, route->finish_zone_type,
                 route->animation.value_or("0"));
    }
    // A zone is matched by the number its WaypointManager holds, not by the object's name, and one
    // match is enough. A blocker is required only when the row names one.
    for (int z : Ids(row->OnLevelZones)) {
      auto zone = dict->GetRowData<DictTypes::OnLevelZone>(z);
      bool found = false;
      for (auto* wp : world.engine.FindGameObjectsWithTag("Waypoint"))
        if (auto* m = wp->GetComponent<WaypointManager>(); m && m->zonePointID == z) found = true;
      EXPECT_TRUE(found) << "no waypoint of zone " << z;
      if (!zone->collider_id.value_or("").empty()) {
        EXPECT_NE(world.engine.Find(*zone->collider_id), nullptr) << "no blocker " << *zone->collider_id;
      }
    }
  }
}

TEST_P(LevelContentTest, BuildingsAndPlaceTargetsHaveTheirObjects) {
  const std::string scene = GetParam();
  // Remembers whether any building row belongs to this scene. Base must have one, or its building
  // checks would be skipped unnoticed; the other scene may have none.
  bool any = false;
  for (const auto& b : dict->GetTableData<DictTypes::Buildings>()) {
    if (b->scene_name.value_or("") != scene) continue;
    any = true;
    engine::GameObject* buildings = world.engine.FindWithTag("Buildings");
    ASSERT_NE(buildings, nullptr);
    EXPECT_NE(Child(buildings, b->prefab_is_build.value_or("")), nullptr) << *b->prefab_is_build;
    EXPECT_NE(Child(buildings, b->prefab_is_crashed.value_or("")), nullptr) << *b->prefab_is_crashed;
  }
  if (scene == "Base") {
    EXPECT_TRUE(any);
  }
  for (const auto& t : dict->GetTableData<DictTypes::Targets>()) {
    // Only these target types are tied to a waypoint. A type 11 target in "Base" with finish zone
    // 4 needs "Waypoint4" in Base's run and is skipped in Location1's.
    const bool place = t->target_type == 1 || t->target_type == 11 || t->target_type == 12;
    if (!place || t->location_name.value_or("") != scene) continue;
    EXPECT_NE(world.engine.Find("Waypoint" + std::to_string(t->finish_zone)), nullptr) << "target " << t->id;
  }
}

// Each of the three tests runs once per scene, six runs in all. A scene added here must have
// applicable manifest rows, or the row test fails at once.
INSTANTIATE_TEST_SUITE_P(Scenes, LevelContentTest, ::testing::Values("Base", "Location1"));

}  // namespace
