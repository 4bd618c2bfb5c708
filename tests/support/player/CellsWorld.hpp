#pragma once
// The player world with the item factory on the global object, using the bundled icon and cell
// templates, plus the bus hosts it needs (targets, minimap) and a record of the redraw requests.
#include <filesystem>
#include <string>

#include "engine/scene/SceneManager.hpp"
#include "foundation/events/EventHosts.hpp"
#include "player/cells/IWaypointLookup.hpp"
#include "player/cells/ObjectsGenerator.hpp"
#include "player/pins/PinDataStore.hpp"
#include "tests/support/player/PlayerWorld.hpp"

namespace player_test {

class CellsWorld : public PlayerWorld {
 public:
  ObjectsGenerator* factory = nullptr;
  int odinRedraws = 0;

  CellsWorld() {
    const auto to = world.dir.path() / "content/resources/UI/Items";
    std::filesystem::create_directories(to);
    for (const auto& f : std::filesystem::directory_iterator(std::string(VALDRA_CONTENT_DIR) + "/resources/UI/Items"))
      std::filesystem::copy_file(f.path(), to / f.path().filename());
    // The icons' animator controller, which the icon templates name.
    const auto animators = world.dir.path() / "content/resources/Animators";
    std::filesystem::create_directories(animators);
    std::filesystem::copy_file(std::string(VALDRA_CONTENT_DIR) + "/resources/Animators/ItemIcon.json",
                               animators / "ItemIcon.json", std::filesystem::copy_options::overwrite_existing);
  }

  // Boots, adds the factory, and starts; `scene` becomes the active scene first.
  void BootFactory(const std::string& scene = "Location1") {
    world.WriteScene(scene, R"({"objects": []})");
    world.engine.scenes().LoadScene(scene);
    Boot();
    engine::GameObject& bus = G::O->EventsServer->gameObject();
    bus.SetActive(false);  // hosts wake with their invoker set
    bus.AddComponent<TargetEventHost>()->invoker = "events/TargetEvent";
    bus.AddComponent<UpdateOdinEventHost>()->invoker = "events/UpdateOdinEvent";
    bus.SetActive(true);
    factory = G::O->gameObject().AddComponent<ObjectsGenerator>();
    factory->itemPrefab = "UI/Items/ItemIcon";
    factory->itemPickupPrefab = "UI/Items/ItemPickupIcon";
    factory->itemMoneyPickupPrefab = "UI/Items/MoneyIcon";
    factory->slotPrefab = "UI/Items/ItemSlot";
    G::O->ObjectsGenerator = factory;
    G::O->EventsServer->AddListener<UpdateOdinEvent>(engine::Handle<engine::Object>(G::O), &odinRedraws,
                                                     [this](const auto&) { ++odinRedraws; });
    Start();
    sent.Clear();
  }

  // The level's waypoint as the item factory sees it, through the port.
  struct Waypoint : engine::Behaviour, IWaypointLookup {
    int waypointID = 0;
    int zonePointID = 0;
    int WaypointId() const override { return waypointID; }
    int ZonePointId() const override { return zonePointID; }
  };

  // A waypoint of the active scene.
  engine::GameObject* AddWaypoint(int waypointID, int zonePointID = 0) {
    auto* go = world.engine.CreateObject("Waypoint" + std::to_string(waypointID));
    go->SetTag("Waypoint");
    auto* wp = go->AddComponent<Waypoint>();
    wp->waypointID = waypointID;
    wp->zonePointID = zonePointID;
    return go;
  }
};

// The pin a waypoint carries: (icon, kind); ("", 0) without a store.
inline std::pair<std::string, int> PinOf(engine::GameObject* waypoint) {
  auto* store = waypoint->GetComponent<PinDataStore>();
  return store ? std::pair{store->pinType, store->targetType} : std::pair{std::string(), 0};
}

}  // namespace player_test
