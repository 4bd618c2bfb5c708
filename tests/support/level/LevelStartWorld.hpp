#pragma once
// The test world of the level director: the global object with its stores (GameWorld), an
// event bus with every host, the player state, a scene loader, the level and combat types, and
// a level scene written as JSON from a small default (a GameManager with bandit, wolf and
// resource models and its templates, waypoints, resource points, a base spawn point).
// Every RouteEvent and HeroEvent sent is recorded; the log is captured.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "combat/CombatTypes.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/SceneManager.hpp"
#include "foundation/events/EventHosts.hpp"
#include "foundation/events/EventsServer.hpp"
#include "foundation/global/Global.hpp"
#include "foundation/global/Variables.hpp"
#include "foundation/scenes/SceneLoader.hpp"
#include "level/LevelTypes.hpp"
#include "level/manager/GameManager.hpp"
#include "player/PlayerTypes.hpp"
#include "player/state/PlayerData.hpp"
#include "tests/support/foundation/EventBus.hpp"
#include "tests/support/foundation/GameWorld.hpp"

namespace levelstart_test {

using json = nlohmann::json;

// One object of a scene or template.
inline json Obj(const std::string& name, json components = json::array(), json children = json::array()) {
  return json{{"name", name}, {"components", std::move(components)}, {"children", std::move(children)}};
}
inline json Box(float x, float y, float z) { return json::array({x, y, z}); }

// A slot tagged `tag` holding inactive pieces.
inline json Slot(const std::string& tag, const std::vector<std::string>& pieces) {
  json children = json::array();
  for (const auto& p : pieces) {
    json piece = Obj(p);
    piece["active"] = false;
    children.push_back(piece);
  }
  json slot = Obj(tag + "Slot", json::array(), children);
  slot["tag"] = tag;
  return slot;
}

inline json BanditModel(const std::string& name = "bandit") {
  return Obj(name, json::array({json{{"type", "CharacterManager"}}}),
             json::array({Obj("mixamorig:Hips", json::array(),
                              json::array({Slot("Hat", {"Cap"}), Slot("Armor", {"Jacket"}), Slot("Mask", {"GasMask"}),
                                           Slot("Backpack", {"BackPack 4_1"}),
                                           Slot("RightHand", {"Knife", "Pistol"})}))}));
}

inline json AnimalModel(const std::string& name = "wolf") {
  return Obj(name,
             json::array({json{{"type", "CharacterManager"}, {"isAnimal", true}},
                          json{{"type", "Animation"},
                               {"clips", json::array({json{{"name", "Arm_cock|Walk_fast"}, {"length", 1.0}, {"loop", true}},
                                                      json{{"name", "Arm_cock|dead"}, {"length", 1.0}}})}}}));
}

inline json Waypoint(int number, glm::vec3 at, int zonePointID = 0, float yawDegrees = 0.0f) {
  json wp = Obj("Waypoint" + std::to_string(number),
                json::array({json{{"type", "WaypointManager"}, {"waypointID", number}, {"zonePointID", zonePointID}},
                             json{{"type", "Renderer"}, {"size", Box(2, 2, 2)}}}));
  wp["tag"] = "Waypoint";
  wp["position"] = Box(at.x, at.y, at.z);
  wp["rotation"] = Box(0, yawDegrees, 0);
  return wp;
}

// The inactive holder of the scene's templates: the player (a body tagged "Player" with the
// survivor's component) and the two auras.
inline json Templates() {
  json body = Obj("PlayerMain", json::array({json{{"type", "PlayerManager"}}}));
  body["tag"] = "Player";
  json templates = Obj("Templates", json::array(),
                       json::array({Obj("TestPlayer", json::array(), json::array({body})), Obj("Aura"), Obj("ZoneAura")}));
  templates["active"] = false;
  return templates;
}

// The default level scene; tests change it before loading.
inline json DefaultScene() {
  json models = Obj("Characters", json::array(), json::array({BanditModel(), AnimalModel()}));
  models["active"] = false;
  json resources = Obj("Resources", json::array(), json::array({Obj("Medkit"), Obj("Radio"), Obj("Planks")}));
  resources["active"] = false;
  json manager = Obj("GameManager",
                     json::array({json{{"type", "GameManager"},
                                       {"charactersList", json{{"ref", "GameManager/Characters"}}},
                                       {"resourcesList", json{{"ref", "GameManager/Resources"}}},
                                       {"player", json{{"ref", "GameManager/Templates/TestPlayer"}}},
                                       {"waypointAuraPrefab", json{{"ref", "GameManager/Templates/Aura"}}},
                                       {"zonePointAuraPrefab", json{{"ref", "GameManager/Templates/ZoneAura"}}}}}),
                     json::array({models, resources, Templates()}));
  manager["tag"] = "GameManager";
  json point1 = Obj("ResourcePoint1", json::array({json{{"type", "Renderer"}, {"size", Box(2, 1, 4)}}}));
  point1["position"] = Box(10, 0, 10);
  json points = Obj("ResourcePoints", json::array(), json::array({point1}));
  json spawn = Obj("PlayerSpawnPoint", json::array({json{{"type", "SpawnPointBaseHandler"}, {"baseID", 1}}}));
  spawn["tag"] = "PlayerSpawnPoint";
  spawn["position"] = Box(3, 0, 4);
  return json{{"objects", json::array({manager, Waypoint(5, {-6, 1, 0}, 0, 90), Waypoint(6, {6, 1, 0}), points, spawn})}};
}

class LevelStartWorld {
 public:
  game_test::GameWorld world;
  engine::LogCapture log;
  std::vector<std::shared_ptr<RouteEvent>> routes;
  std::vector<std::shared_ptr<HeroEvent>> hero;
  PlayerData* playerData = nullptr;
  SceneLoader* loader = nullptr;

  LevelStartWorld() {
    RegisterPlayerTypes(world.engine.types());
    RegisterLevelTypes(world.engine.types());
    RegisterCombatTypes(world.engine.types());
    world.WriteScene("LoadingScene", json{{"objects", json::array()}}.dump());
    world.WriteScene("Base", json{{"objects", json::array()}}.dump());
  }

  void WriteTemplate(const std::string& path, const json& tree) {
    const auto file = world.dir.path() / "content/resources" / (path + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << tree.dump();
  }

  // The global object; `sql` edits the static data first.
  void Boot(const std::string& sql = "") {
    if (!sql.empty()) world.EditDictionary(sql);
    world.Boot([&](engine::GameObject& go, Global& g) {
      g.EventsServer = AddBus(go);
      playerData = go.AddComponent<PlayerData>();
      g.PlayerData = playerData;
      loader = go.AddComponent<SceneLoader>();
      g.SceneLoader = loader;
    });
    EventsServer& bus = *G::O->EventsServer;
    engine::Handle<engine::Object> owner(G::O);
    bus.AddListener<RouteEvent>(owner, this, [this](const auto& e) { routes.push_back(e); });
    bus.AddListener<HeroEvent>(owner, this, [this](const auto& e) { hero.push_back(e); });
    Progress().SetVariable("game_initialized", 1);
    // As if the player came from the base, so a level scene does not switch to it; placement
    // tests change it.
    G::O->Variables->previousScene = "Base";
    world.engine.Tick(0.0f);  // the player state starts
  }

  DataManager& Progress() { return *G::O->Metrics; }

  // Loads the scene (single mode, so it is active); its GameManager starts at the next tick.
  engine::Scene& Load(const json& scene, const std::string& name = "Location1") {
    world.WriteScene(name, scene.dump());
    return world.engine.scenes().LoadScene(name);
  }
  // Loads and runs the start sequence.
  GameManager& Start(const json& scene = DefaultScene(), const std::string& name = "Location1") {
    Load(scene, name);
    world.engine.Tick(0.0f);
    return *Manager();
  }
  GameManager* Manager() {
    engine::GameObject* go = world.engine.FindWithTag("GameManager");
    return go ? go->GetComponent<GameManager>() : nullptr;
  }
  void Advance(float seconds, float dt = 0.1f) {
    for (float t = 0; t < seconds - 1e-4f; t += dt) world.engine.Tick(dt);
  }
  std::vector<engine::GameObject*> Tagged(const std::string& tag) { return world.engine.FindGameObjectsWithTag(tag); }

 private:
  static EventsServer* AddBus(engine::GameObject& global) {
    return game_test::AddEventBus<HeroEventHost,
                                  UpdateStatusEventHost,
                                  TargetEventHost,
                                  RouteEventHost,
                                  WaypointEventHost,
                                  ZoneEventHost,
                                  SearchCorpseEventHost,
                                  AttackButtonStatusEventHost,
                                  BridgeEventHost,
                                  DressingEventHost,
                                  InfoShowEventHost,
                                  UpdateBalanceEventHost,
                                  UpdateOdinEventHost,
                                  EnemyHPEventHost,
                                  PopupEventHost,
                                  PrizeEventHost>(global);
  }
};

}  // namespace levelstart_test
