#pragma once
// The HUD's map in a test world: the router's world (stores, player, item factory, "Windows")
// with every bus host the HUD listens to, a "GUI Layer" at GUI scale 2 holding the HUD, the
// map picture, its frame, the arrow and "Enemy Dots", the player's body "PlayerMain" with its
// controller, and the "PinObject" template and a few pictures in the content folder.
//
// Static rows of its own: EnemiesTypes 901 (icon "raider") and Characters 902 (picture
// "crate"); no row has id 999.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "combat/characters/CharacterManager.hpp"
#include "engine/canvas/Image.hpp"
#include "engine/canvas/TextMesh.hpp"
#include "engine/core/Engine.hpp"
#include "engine/view/ThirdPersonController.hpp"
#include "foundation/events/EventHosts.hpp"
#include "player/pins/PinDataStore.hpp"
#include "tests/support/ui/RouterWorld.hpp"
#include "ui/hud/Odin.hpp"

namespace ui_test {

class OdinMapWorld {
 public:
  static constexpr float kGuiScale = 2.0f;
  static constexpr glm::vec3 kArrowLocal{10.0f, 20.0f, 0.0f};  // world (20, 40, 0) at GUI scale 2
  static constexpr int kRaider = 901, kCrate = 902, kNoRow = 999;

  RouterWorld r;
  engine::GameObject* gui = nullptr;
  engine::GameObject* map = nullptr;
  engine::GameObject* arrow = nullptr;
  engine::GameObject* dots = nullptr;
  engine::GameObject* body = nullptr;  // "PlayerMain"
  Odin* odin = nullptr;

  OdinMapWorld() {
    r.w.world.EditDictionary(
        "INSERT INTO EnemiesTypes (id, name, icon) VALUES (901, 'Raider', 'raider');"
        "INSERT INTO Characters (id, pic, name) VALUES (902, 'crate', 'Crate');");
    WriteResource("PinObject", R"({"name": "PinObject", "position": [7, 7, 0],
                                   "components": [{"type": "Image", "sprite": "targets/blank"}]})");
    for (const char* sprite : {"targets/raider", "targets/crate", "targets/pin4", "targets/reach", "location/forest"})
      WriteResource(sprite, "{}");
  }

  engine::Engine& e() { return r.w.world.engine; }
  void WriteResource(const std::string& path, const std::string& json) {
    const auto file = r.w.world.dir.path() / "content/resources" / (path + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << json;
  }
  void RemoveResource(const std::string& path) {
    std::filesystem::remove(r.w.world.dir.path() / "content/resources" / (path + ".json"));
  }

  // Boots the world and starts the HUD (an Odin, or a kind of it); `dotsToo` false leaves
  // "Enemy Dots" out.
  template <class Hud = Odin>
  void Boot(bool dotsToo = true) {
    r.Boot();
    engine::GameObject& bus = G::O->EventsServer->gameObject();
    bus.SetActive(false);  // the hosts wake with their invoker set
    bus.AddComponent<EnemyHPEventHost>()->invoker = "events/EnemyHPEvent";
    bus.AddComponent<UseWeaponEventHost>()->invoker = "events/UseWeaponEvent";
    bus.AddComponent<PrizeEventHost>()->invoker = "events/PrizeEvent";
    bus.AddComponent<RouteEventHost>()->invoker = "events/RouteEvent";  // the characters listen
    bus.AddComponent<WaypointEventHost>()->invoker = "events/WaypointEvent";
    bus.SetActive(true);

    gui = e().CreateObject("GUI Layer");
    gui->transform().SetLocalScale(glm::vec3(kGuiScale));
    map = e().CreateObject("Minimap", gui);
    e().CreateObject("Minimap Frame", gui);
    arrow = e().CreateObject("Player Arrow", gui);
    arrow->transform().SetLocalPosition(kArrowLocal);
    if (dotsToo) dots = e().CreateObject("Enemy Dots", gui);
    engine::GameObject* player = e().CreateObject("Player");
    body = e().CreateObject("PlayerMain", player);
    body->SetTag("Player");
    body->AddComponent<engine::ThirdPersonController>();
    odin = gui->AddComponent<Hud>();
    Frame(0.0f);  // the HUD starts
  }

  void Frame(float dt = 0.02f) { e().Tick(dt); }
  void Hero(HeroEvent::Status status = HeroEvent::Status::Ready) {
    auto ev = std::make_shared<HeroEvent>();
    ev->status = status;
    G::O->EventsServer->Invoke(ev);
  }
  void Rescan() { G::O->EventsServer->Invoke(std::make_shared<UpdateOdinEvent>()); }

  // The player stands at world (x, 0, z).
  void PlayerAt(float x, float z) { body->transform().SetPosition({x, 0.0f, z}); }
  void MoveTo(engine::GameObject* go, float x, float z) { go->transform().SetPosition({x, 0.0f, z}); }

  // A pinnable object with its store, tagged `tag`, at world (x, 0, z).
  engine::GameObject* Pinnable(const std::string& name, const std::string& tag, float x, float z) {
    engine::GameObject* go = e().CreateObject(name);
    if (!tag.empty()) go->SetTag(tag);
    go->AddComponent<PinDataStore>();
    MoveTo(go, x, z);
    return go;
  }
  // A living character tagged "Enemy" of kind `typeId` (a chest when `chest`). Its behaviour is
  // switched off: only its hit points and pin matter here.
  CharacterManager* Enemy(const std::string& name, int typeId, float x, float z, bool chest = false) {
    auto* character = Pinnable(name, "Enemy", x, z)->AddComponent<CharacterManager>();
    character->SetEnabled(false);
    character->enemyTypeID = typeId;
    character->isChest = chest;
    character->isActive = true;
    return character;
  }
  // A waypoint whose store pins a target of `kind` with picture `pinType`.
  engine::GameObject* PinnedWaypoint(const std::string& name, int kind, const std::string& pinType, float x, float z) {
    engine::GameObject* go = Pinnable(name, "Waypoint", x, z);
    auto* store = go->GetComponent<PinDataStore>();
    store->pinType = pinType;
    store->targetType = kind;
    return go;
  }

  static engine::GameObject* PinOf(engine::GameObject* go) {
    auto* store = go->GetComponent<PinDataStore>();
    return store ? store->pin.Get() : nullptr;
  }
  static std::string SpriteOf(engine::GameObject* pin) { return pin->GetComponent<engine::Image>()->sprite; }
  // The offsets (world units, x and z) a pin is drawn at, read back from its position.
  glm::vec2 Drawn(engine::GameObject* pin) const {
    const glm::vec3 a = arrow->transform().position(), p = pin->transform().position();
    const float k = odin->minimapScale * odin->guiScaleValue;
    return {(a.x - p.x) / k, (a.y - p.y) / k};
  }
};

}  // namespace ui_test
