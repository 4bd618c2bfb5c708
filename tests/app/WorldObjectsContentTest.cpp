// The bundled world objects of Location1 and what the death needs in every level scene: the
// wood and metal chests (hit open with their item, a lid animator, a countdown label under
// "timer"), the tree (felled with the axe: kinematic until then, a capsule), the resource chest
// with its search time and the director's two-label countdown display, the worm's data (type,
// route, manifest, model with both head bones and the hooked attack states) and its slime
// projectile; each object stands on the navmesh, reachable from the survivor's arrival, far
// enough from the others that a closed chest never stops the search of another; and the
// game-over window under "Windows", wired into the router.
#include <gtest/gtest.h>

#include <DetourNavMeshQuery.h>

#include <set>
#include <string>
#include <vector>

#include "combat/characters/CharacterManager.hpp"
#include "combat/characters/StaticCharacterManager.hpp"
#include "combat/loot/GenericResourceHandler.hpp"
#include "combat/projectiles/ExplodingProjectile.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/canvas/TextMesh.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/nav/NavMesh.hpp"
#include "engine/nav/NavMeshAgent.hpp"
#include "engine/nav/NavSystem.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/view/Outline.hpp"
#include "foundation/data/records/DictCharacters.hpp"
#include "foundation/data/records/DictItems.hpp"
#include "level/story/IdList.hpp"
#include "tests/support/app/LevelSceneWorld.hpp"
#include "ui/windows/GameOverWndController.hpp"
#include "ui/windows/LeavingBase.hpp"
#include "ui/windows/RestoreBridge.hpp"
#include "ui/windows/WindowProcessor.hpp"

namespace {

using app_test::LevelSceneWorld;
using ChestType = BaseCharacterManager::ChestType;

class WorldObjectsContentTest : public ::testing::Test, protected LevelSceneWorld {
 protected:
  void SetUp() override { Load("Location1"); }

  engine::GameObject* Object(const std::string& name) {
    engine::GameObject* go = world.engine.Find(name);
    EXPECT_NE(go, nullptr) << "no '" << name << "' in Location1";
    return go;
  }
  void ExpectKnownItems(const std::vector<int>& ids, const std::string& what) {
    EXPECT_FALSE(ids.empty()) << what;
    for (int id : ids) {
      bool known = false;
      dict->GetRowData<DictTypes::Equipment>(id, known);
      EXPECT_TRUE(known) << what << ": item " << id << " has no Equipment row";
    }
  }
  static bool Hooked(const engine::AnimatorController& c, const std::string& state, const std::string& hook) {
    const int s = c.layers[0].FindState(state);
    if (s < 0) return false;
    for (const engine::TypeInfo* type : c.layers[0].states[static_cast<std::size_t>(s)].behaviours)
      if (type && type->name == hook) return true;
    return false;
  }
  // A path on the scene's navmesh from `from` to the polygon under `to`.
  bool Reachable(glm::vec3 from, glm::vec3 to) {
    const engine::NavMesh* mesh = engine::NavSystem::Of(world.engine).meshOf(*world.engine.scenes().activeScene());
    if (!mesh) return false;
    const float extents[3] = {1.5f, 2.0f, 1.5f};
    dtPolyRef start = 0, end = 0;
    float a[3], b[3];
    mesh->query().findNearestPoly(&from.x, extents, &mesh->filter(), &start, a);
    mesh->query().findNearestPoly(&to.x, extents, &mesh->filter(), &end, b);
    if (!start || !end) return false;
    dtPolyRef path[256];
    int n = 0;
    mesh->query().findPath(start, end, a, b, &mesh->filter(), path, &n, 256);
    return n > 0 && path[n - 1] == end;
  }
};

// Chests and the tree: kind, tag, the opening items, hit points, prizes of known items, the
// countdown label and lid animator of a chest, the tree's body.
TEST_F(WorldObjectsContentTest, ChestsAndTheTreeAreHitOpenWithTheirItems) {
  struct Case {
    const char* name;
    ChestType type;
    bool stored;  // a non-zero characterID keeps its refill time
    int opensWith;
  };
  std::set<int> ids;
  for (const Case& c : {Case{"WoodChest", ChestType::Wood, true, 45}, Case{"MetalChest", ChestType::Metal, false, 1},
                        Case{"Tree", ChestType::Tree, false, 45}}) {
    SCOPED_TRACE(c.name);
    engine::GameObject* go = Object(c.name);
    ASSERT_NE(go, nullptr);
    EXPECT_TRUE(go->CompareTag("Enemy"));
    auto* chest = go->GetComponent<CharacterManager>();
    ASSERT_NE(chest, nullptr);
    EXPECT_TRUE(chest->isChest);
    EXPECT_EQ(chest->chestType, c.type);
    EXPECT_EQ(chest->characterID != 0, c.stored);
    if (chest->characterID != 0) {
      EXPECT_TRUE(ids.insert(chest->characterID).second) << "a shared characterID";
    }
    EXPECT_EQ(chest->itemsWhichOpenChest, std::vector<int>{c.opensWith});
    EXPECT_EQ(chest->hp, 30.0f);
    EXPECT_EQ(chest->dictHP, 30.0f);
    ExpectKnownItems(chest->chestPrizes, "chestPrizes");
    EXPECT_NE(go->GetComponent<engine::Collider>(), nullptr);
    if (c.type == ChestType::Tree) {
      auto* body = go->GetComponent<engine::Rigidbody>();
      ASSERT_NE(body, nullptr);
      EXPECT_TRUE(body->isKinematic);
      EXPECT_NE(go->GetComponent<engine::CapsuleCollider>(), nullptr);
      continue;
    }
    engine::GameObject* timer = Child(go, "timer");
    ASSERT_NE(timer, nullptr);
    EXPECT_NE(timer->GetComponentInChildren<engine::TextMesh>(true), nullptr);
    auto* lid = go->GetComponent<engine::Animator>();
    ASSERT_NE(lid, nullptr);
    ASSERT_NE(lid->controller(), nullptr);
    EXPECT_EQ(lid->controller()->file, "resources/Animators/Chest.json");
    for (const char* state : {"Wood", "Metal", "Safe"}) EXPECT_GE(lid->controller()->layers[0].FindState(state), 0) << state;
    EXPECT_TRUE(lid->HasParameter("SpeedMultiplier"));
    EXPECT_NE(go->GetComponent<engine::Outline>(), nullptr);
  }
}

// The resource chest and the director's display it copies: labels found by their names.
TEST_F(WorldObjectsContentTest, TheResourceChestAndItsCountdownDisplay) {
  engine::GameObject* go = Object("GenericChest");
  ASSERT_NE(go, nullptr);
  auto* chest = go->GetComponent<GenericResourceHandler>();
  ASSERT_NE(chest, nullptr);
  EXPECT_GT(chest->chestOpenTime, 0);
  EXPECT_GT(chest->chestReloadTime, 0);
  EXPECT_EQ(chest->eventID, 0);  // an event's search time would win over chestOpenTime
  ExpectKnownItems(chest->chestPrizes, "chestPrizes");
  EXPECT_NE(go->GetComponent<engine::BoxCollider>(), nullptr);
  EXPECT_NE(go->GetComponent<engine::Outline>(), nullptr);

  engine::GameObject* display = gm->chestTimer.Get();
  ASSERT_NE(display, nullptr);
  EXPECT_FALSE(display->activeInHierarchy());  // a template
  for (const char* name : {GenericResourceHandler::kLabel1, GenericResourceHandler::kLabel2}) {
    engine::GameObject* label = Child(display, name);
    ASSERT_NE(label, nullptr) << name;
    EXPECT_NE(label->GetComponent<engine::TextMesh>(), nullptr) << name;
  }
}

// The worm as the director makes it: a Location1 manifest row's route names its type, whose
// model is a static character of the worm kind with both head bones, its controller's hooked
// attack states and death states, a capsule, and the slime projectile it spits.
TEST_F(WorldObjectsContentTest, TheWormIsSpawnedWithItsModelHeadsAndHooks) {
  std::vector<engine::GameObject*> worms;
  for (const auto& row : Rows("Location1"))
    for (int routeId : IdList::Parse(row->EnemiesRoutes)) {
      auto route = dict->GetRowData<DictTypes::EnemiesRoutes>(routeId);
      for (int typeId : IdList::Parse(route->enemy_type)) {
        auto type = dict->GetRowData<DictTypes::EnemiesTypes>(typeId);
        for (int characterId : IdList::Parse(type->character_id)) {
          const auto pic = dict->GetRowData<DictTypes::Characters>(characterId)->pic.value_or("");
          engine::GameObject* model = Child(gm->charactersList.Get(), pic);
          if (!model || !model->GetComponent<StaticCharacterManager>()) continue;
          worms.push_back(model);
          EXPECT_NE(world.engine.Find("Waypoint" + std::to_string(route->start_zone)), nullptr) << "route " << routeId;
          EXPECT_TRUE(route->generation_type == 2 || route->generation_type == 3) << "route " << routeId;
        }
      }
    }
  ASSERT_FALSE(worms.empty()) << "no Location1 route makes a worm";
  for (engine::GameObject* model : worms) {
    SCOPED_TRACE(model->name());
    auto* worm = model->GetComponent<StaticCharacterManager>();
    EXPECT_TRUE(worm->IsWorm());
    EXPECT_NE(model->Find(StaticCharacterManager::kHead1), nullptr);
    EXPECT_NE(model->Find(StaticCharacterManager::kHead2), nullptr);
    EXPECT_EQ(model->GetComponent<engine::NavMeshAgent>(), nullptr);  // it never walks
    EXPECT_NE(model->GetComponent<engine::CapsuleCollider>(), nullptr);
    auto* animator = model->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(animator->controller(), nullptr);
    const engine::AnimatorController& c = *animator->controller();
    EXPECT_EQ(c.file, "resources/Animators/Worm.json");
    for (const char* state : {"attack 1", "attack 2"}) EXPECT_TRUE(Hooked(c, state, "WormStateMachineBehaviour")) << state;
    for (const char* state : {"idle battle", "death 1", "death 2"}) {
      EXPECT_GE(c.layers[0].FindState(state), 0) << state;
      EXPECT_FALSE(Hooked(c, state, "WormStateMachineBehaviour")) << state;
    }
  }

  engine::GameObject* slime = gm->slimeBulletPrefab.Get();
  ASSERT_NE(slime, nullptr);
  EXPECT_NE(slime->GetComponent<ExplodingProjectile>(), nullptr);
  auto* trigger = slime->GetComponent<engine::Collider>();
  ASSERT_NE(trigger, nullptr);
  EXPECT_TRUE(trigger->isTrigger);
}

// Where they stand: on the navmesh and reachable from where the survivor arrives, and apart
// enough that, searching within reach of one, no closed chest or standing tree (tagged "Enemy")
// is close enough to stop the search of another.
TEST_F(WorldObjectsContentTest, TheObjectsAreReachableAndApart) {
  engine::GameObject* arrival = Object("Location1World/ExitToBase");
  ASSERT_NE(arrival, nullptr);
  EXPECT_FALSE(Reachable(arrival->transform().position(), glm::vec3(30.0f, 0.0f, 30.0f)));  // off the ground
  const float apart = gm->distanceToEnemyToStopExamine + gm->distanceToCorpseToExamine;
  std::vector<engine::GameObject*> objects;
  for (const char* name : {"WoodChest", "MetalChest", "Tree", "GenericChest", "Waypoint9"})
    if (engine::GameObject* go = Object(name)) objects.push_back(go);
  for (engine::GameObject* go : objects) {
    const glm::vec3 at = go->transform().position();
    EXPECT_TRUE(Reachable(arrival->transform().position(), at)) << go->name();
    for (engine::GameObject* other : objects) {
      if (other == go) continue;
      EXPECT_GT(glm::distance(at, other->transform().position()), apart) << go->name() << ", " << other->name();
    }
  }
}

// Every level scene's router has the game-over window, inactive under "Windows".
class GameOverWindowContentTest : public ::testing::TestWithParam<const char*>, protected LevelSceneWorld {
 protected:
  void SetUp() override { Load(GetParam()); }
};

TEST_P(GameOverWindowContentTest, TheRouterOpensTheWindowUnderWindows) {
  engine::GameObject* windows = world.engine.Find("Windows");
  ASSERT_NE(windows, nullptr);
  auto* router = windows->GetComponent<WindowProcessor>();
  ASSERT_NE(router, nullptr);
  engine::GameObject* window = Child(windows, "gameoverWindow");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(router->gameoverWindow.Get(), window);
  EXPECT_FALSE(window->activeSelf());
  for (const char* name : {"BackgroundImage", "Popup"}) EXPECT_NE(Child(window, name), nullptr) << name;
  EXPECT_NE(window->GetComponent<GameOverWndController>(), nullptr);
  engine::GameObject* offer = Child(Child(window, "Popup"), "OfferBlock");
  ASSERT_NE(offer, nullptr);
  EXPECT_FALSE(offer->activeSelf());
}

// The research, bridge repair and base warning windows: inactive under "Windows", each wired to
// its router field, the last two with the controller the router hands its data to.
TEST_P(GameOverWindowContentTest, TheRoutedWindowsAreWired) {
  engine::GameObject* windows = world.engine.Find("Windows");
  ASSERT_NE(windows, nullptr);
  auto* router = windows->GetComponent<WindowProcessor>();
  ASSERT_NE(router, nullptr);
  struct Case {
    const char* name;
    engine::Handle<engine::GameObject> WindowProcessor::*field;
    bool (*controlled)(engine::GameObject&);
  };
  const std::vector<Case> cases{
      {"researchWindow", &WindowProcessor::researchWindow, [](engine::GameObject&) { return true; }},
      {"BridgeRestoreWindow", &WindowProcessor::BridgeRestoreWindow,
       [](engine::GameObject& w) { return w.GetComponent<RestoreBridge>() != nullptr; }},
      {"LeaveBaseWarningWindow", &WindowProcessor::LeaveBaseWarningWindow,
       [](engine::GameObject& w) { return w.GetComponent<LeavingBase>() != nullptr; }},
  };
  for (const Case& c : cases) {
    engine::GameObject* window = Child(windows, c.name);
    ASSERT_NE(window, nullptr) << c.name;
    EXPECT_EQ((router->*c.field).Get(), window) << c.name;
    EXPECT_FALSE(window->activeSelf()) << c.name;
    EXPECT_TRUE(c.controlled(*window)) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, GameOverWindowContentTest, ::testing::Values("Base", "Location1", "Street"));

}  // namespace
