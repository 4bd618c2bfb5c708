/*
 * Builds the story tests' input in two halves: free functions turn a few numbers into INSERT
 * statements for the static tables, and a class boots the game on them and plays the part of the
 * player. A test adds its rows first, calls Start once, then sends events through the helpers and
 * compares the text lines left by the listeners. The helpers that store rows write to the progress
 * store without sending an event themselves, so a test can set up a state without adding lines of
 * its own. Static rows come from the Dictionary store and saved ones from Metrics, both reached
 * through the global object.
 */
#pragma once
// The test world of the story director: the global object with its stores (GameWorld), a bus
// with the hosts the story sends and hears on, the player state and a StoryManager that starts
// at the first frame, and a scene "Location1" made active. Every event on the bus is written
// to `log` as one short line, in the order sent ("TargetEvent New 1", "PopupEvent Request 3").
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "foundation/data/records/Metrics.hpp"
#include "foundation/events/EventHosts.hpp"
#include "foundation/events/EventsServer.hpp"
#include "combat/CombatTypes.hpp"
#include "level/LevelTypes.hpp"
#include "level/story/StoryManager.hpp"
#include "player/PlayerTypes.hpp"
#include "player/state/PlayerData.hpp"
#include "tests/support/foundation/EventBus.hpp"
#include "tests/support/foundation/GameWorld.hpp"

namespace level_test {

// Static story rows for a test, as SQL for GameWorld::EditDictionary before Start.
struct StaticTarget {
  int id = 0;
  int type = 0;
  int finishZone = 0;
  int nextMain = 0;
  int nextExtra = 0;
  // Text, unlike the other enemy and item fields, so TargetSql puts it between quotes; the default
  // is the string "0", not an empty one.
  std::string enemyType = "0";
  int enemyNumber = 0;
  int itemId = 0;
  int itemNumber = 0;
  std::string location = "Location1";
};
// The text id repeats the target's id, and `location` fills only location_name: scene_name stays
// 'Location1' whatever the test passes. Strings go in as they are, so they must already be valid
// inside a quoted SQL literal.
inline std::string TargetSql(const StaticTarget& t) {
  return "INSERT INTO Targets (id, target_type, finish_zone, finish_zone_type, next_main_scenario, next_extra_scenario,"
         " target_text, target_text_id, target_icon, scene_name, is_main, is_dangerous, enemy_type, enemy_number,"
         " item_id, item_number, location_name, owner_id, target_complite_text, target_complite_text_id, prize_id)"
         " VALUES (" + std::to_string(t.id) + ", " + std::to_string(t.type) + ", " + std::to_string(t.finishZone) +
         ", 0, " + std::to_string(t.nextMain) + ", " + std::to_string(t.nextExtra) + ", 'text', " + std::to_string(t.id) +
         ", 'icon', 'Location1', 0, 0, '" + t.enemyType + "', " + std::to_string(t.enemyNumber) + ", " +
         std::to_string(t.itemId) + ", " + std::to_string(t.itemNumber) + ", '" + t.location + "', 0, '', 0, NULL);";
}
// A step of the main ("MainScenario") or extra ("ExtraScenario") track.
inline std::string StepSql(const char* table, int id, int target, int popup, int friendlyRoute = 0, int enemiesRoute = 0) {
  // The table name is spliced in as an identifier because both tracks share these columns.
  // StepSql("MainScenario", 5, 2, 0) ends in VALUES (5, 2, 0, 0, 0): step 5 with target 2, no
  // popup and no routes.
  return std::string("INSERT INTO ") + table + " (id, targets_id, popups_id, friendly_routes_id, enemys_routes_id) VALUES (" +
         std::to_string(id) + ", " + std::to_string(target) + ", " + std::to_string(popup) + ", " +
         std::to_string(friendlyRoute) + ", " + std::to_string(enemiesRoute) + ");";
}
// main_text_id takes the popup's own id, so two popups never share a text id unless they share the
// id too.
inline std::string PopupSql(int id, const std::string& icon, int nextMain = 0, int nextExtra = 0) {
  return "INSERT INTO Popups (id, main_text, icon, target_id, next_main_scenario, next_extra_scenario, main_text_id)"
         " VALUES (" + std::to_string(id) + ", 'm', '" + icon + "', 0, " + std::to_string(nextMain) + ", " +
         std::to_string(nextExtra) + ", " + std::to_string(id) + ");";
}
// `chain` is stored in target_id as quoted text, not as a number. The zone type is fixed at 2,
// which is also the default type that StoryWorld::Zone sends, so the two match without an
// argument.
inline std::string ZoneSql(int id, int popup, int isRepeat, const std::string& chain, const std::string& icon,
                           const std::string& collider = "", int itemId = 0) {
  return "INSERT INTO OnLevelZone (id, zone_type, popups_id, PersonOrBuilding_id, is_repeat, collider_id, target_id,"
         " comment, item_id, icon, location_name) VALUES (" + std::to_string(id) + ", 2, " + std::to_string(popup) +
         ", 0, " + std::to_string(isRepeat) + ", '" + collider + "', '" + chain + "', '', " + std::to_string(itemId) +
         ", '" + icon + "', 'Location1');";
}
// Only the finish zone and the next steps vary. The route starts at zone 1, and friendly_type is
// the bracketed text '[1]', not a plain number.
inline std::string FriendlyRouteSql(int id, int finishZone, int nextMain = 0, int nextExtra = 0) {
  return "INSERT INTO FriendlyRoutes (id, friendly_type, start_zone, finish_zone, finish_zone_type, delay,"
         " generation_type, speed, is_waiting, next_main_scenario, next_extra_scenario, animation, is_center,"
         " attack_type) VALUES (" + std::to_string(id) + ", '[1]', 1, " + std::to_string(finishZone) + ", 1, 0, 2, 3.5, 0, " +
         std::to_string(nextMain) + ", " + std::to_string(nextExtra) + ", '0', 0, 0);";
}

class StoryWorld {
 public:
  game_test::GameWorld world;
  // Both pointers stay null until Start adds the components; the game object owns them, so a test
  // must not delete them.
  StoryManager* story = nullptr;
  PlayerData* player = nullptr;
  std::vector<std::string> log;
  // Runs at each TargetEvent, PopupEvent Request and RouteEvent, before the line is logged.
  std::function<void(const std::string& line)> onSend;
  // Also log WaypointEvent and ZoneEvent lines (off: tests that send them read only what follows).
  bool logWaypoints = false;

  // Types are registered in the constructor so that they are known before Start loads a scene or
  // adds components.
  StoryWorld() {
    RegisterPlayerTypes(world.engine.types());
    RegisterLevelTypes(world.engine.types());
    RegisterCombatTypes(world.engine.types());
  }

  // Boots and starts; the scene "Location1" (or `scene`, made from `sceneJson` when given) is
  // the active one.
  void Start(const std::string& scene = "Location1", const std::string& sceneJson = "") {
    // Must come before SetScene, which keeps a scene file it finds and writes an empty one only
    // when there is none.
    if (!sceneJson.empty()) world.WriteScene(scene, sceneJson);
    // The callback fills the global object during the boot, so the bus, player state and story are
    // in place before the first frame below.
    world.Boot([&](engine::GameObject& go, Global& g) {
      g.EventsServer = AddBus(go);
      player = go.AddComponent<PlayerData>();
      g.PlayerData = player;
      story = go.AddComponent<StoryManager>();
      g.StoryManager = story;
    });
    // Set before the first frame, so the variable is already 1 when StoryManager starts.
    Progress().SetVariable("game_initialized", 1);
    SetScene(scene);
    // A step of zero seconds runs the first frame without moving the clock.
    world.engine.Tick(0.0f);
    // Listening begins after the first frame, so what the story sends while it starts reaches
    // neither `log` nor `onSend`. A test that needs the result of the start has to read the
    // stores.
    Listen();
    log.clear();
  }
  // Loads the scene of that name (an empty one unless written before) in place of the active one.
  void SetScene(const std::string& name) {
    // The check keeps a scene the test wrote earlier from being replaced by the empty one.
    if (!std::filesystem::exists(world.dir.path() / "content/scenes" / (name + ".json")))
      world.WriteScene(name, R"({"objects": []})");
    world.engine.scenes().LoadScene(name);
  }

  // These accessors go through G::O, so they are for use after Start has booted the world.
  DataManager& Progress() { return *G::O->Metrics; }
  DataManager& Dictionary() { return *G::O->Dictionary; }
  EventsServer& Bus() { return *G::O->EventsServer; }
  // The cast drops the fraction: a stored 2.9 reads as 2.
  int Variable(const std::string& name) { return static_cast<int>(Progress().GetVariable(name).number); }

  // T stays the concrete event class, so Invoke receives a std::shared_ptr<HeroEvent>, for
  // example, and not a pointer to a base.
  template <class T>
  void Send(std::shared_ptr<T> ev) {
    Bus().Invoke(ev);
  }
  void Hero(HeroEvent::Status status, int value = 0, int victim = 0, int building = 0) {
    auto ev = std::make_shared<HeroEvent>();
    ev->status = status;
    ev->value = value;
    ev->victimID = victim;
    ev->buildingID = building;
    Send(ev);
  }
  // The enemy type travels in victimID; value and building stay 0.
  void Kill(int enemyType) { Hero(HeroEvent::Status::Killer, 0, enemyType); }
  void Reached(int waypoint, int character = 0, int friendlyRoute = 0, int enemiesRoute = 0) {
    auto ev = std::make_shared<WaypointEvent>();
    ev->status = WaypointEvent::Status::Reached;
    ev->waypointID = waypoint;
    ev->characterID = character;
    ev->friendlyRouteID = friendlyRoute;
    ev->enemiesRouteID = enemiesRoute;
    Send(ev);
  }
  void Zone(int zoneId, int zoneType = 2) {
    auto ev = std::make_shared<ZoneEvent>();
    ev->status = ZoneEvent::Status::Reached;
    ev->zonePointID = zoneId;
    ev->zonePointType = zoneType;
    Send(ev);
  }
  // What the popup queue sends when popup `id` closes: its static row rides along.
  void ClosePopup(int id) {
    // The static row is looked up at the moment of closing, so the popup has to be in the
    // dictionary for its data to ride along.
    auto ev = std::make_shared<PopupEvent>();
    ev->action = PopupEvent::Actions::Close;
    ev->popupID = id;
    ev->popupData = Dictionary().GetRowData<DictTypes::Popups>(id);
    Send(ev);
  }
  // What the queue stores when it shows popup `id`.
  void CountPopupShown(int id) {
    // Each call hands over a new row with count 1; it does not look for an earlier row of the same
    // popup and raise its count.
    auto row = std::make_shared<MetricsTypes::Popups>();
    row->popup_dict_id = id;
    row->count = 1;
    Progress().AddRowData(row);
  }
  // The two ids differ: `rowId` is the saved row's own id, `dictTargetId` the static target it
  // refers to.
  void Prize(PrizeEvent::Phase phase, int rowId, int dictTargetId) {
    auto ev = std::make_shared<PrizeEvent>();
    ev->phase = phase;
    ev->targetID = rowId;
    ev->dictTargetID = dictTargetId;
    Send(ev);
  }

  std::vector<std::shared_ptr<MetricsTypes::Targets>> Targets() {
    return Progress().GetTableData<MetricsTypes::Targets>();
  }
  // Matches on the static target's id, not on the saved row's id.
  std::shared_ptr<MetricsTypes::Targets> TargetRow(int dictTargetId) {
    return Progress().Find<MetricsTypes::Targets>(
        [&](const MetricsTypes::Targets& r) { return r.target_dict_id == dictTargetId; });
  }
  // Stores an open row of the target, as AddTarget would, without announcing it.
  std::shared_ptr<MetricsTypes::Targets> GiveTarget(int dictTargetId, std::optional<std::string> sender = std::nullopt) {
    auto row = std::make_shared<MetricsTypes::Targets>();
    row->target_dict_id = dictTargetId;
    // The static target must exist, as its row is dereferenced at once to copy item_id.
    row->item_id = Dictionary().GetRowData<DictTypes::Targets>(dictTargetId)->item_id;
    row->sender = std::move(sender);
    Progress().AddRowData(row);
    return row;
  }
  std::shared_ptr<MetricsTypes::Inventory> GiveItem(int itemId, const std::string& count) {
    auto row = std::make_shared<MetricsTypes::Inventory>();
    row->item_id = itemId;
    row->count = count;
    Progress().AddRowData(row);
    return row;
  }
  // Compares whole lines, so "PopupEvent Request 3" does not count "PopupEvent Request 30".
  int Count(const std::string& line) const {
    int n = 0;
    for (const auto& l : log) n += l == line;
    return n;
  }

 private:
  // The list covers the events that Listen hears and that the named helpers send; keep it in step
  // when either gains a type.
  static EventsServer* AddBus(engine::GameObject& global) {
    return game_test::AddEventBus<DressingEventHost,
                                  UpdateStatusEventHost,
                                  HeroEventHost,
                                  InfoShowEventHost,
                                  UpdateBalanceEventHost,
                                  WaypointEventHost,
                                  PopupEventHost,
                                  ZoneEventHost,
                                  PrizeEventHost,
                                  TargetEventHost,
                                  RouteEventHost,
                                  ScenarioEventHost,
                                  SearchCorpseEventHost>(global);
  }
  // The callback runs for every noted line, ScenarioEvent and UpdateStatusEvent included. If it
  // sends an event that is delivered at once, that event's line lands in `log` before this one.
  void Note(const std::string& line) {
    if (onSend) onSend(line);
    log.push_back(line);
  }
  void Listen() {
    EventsServer& bus = Bus();
    // The global object is the listeners' owner, while the lambdas hold `this`, so the StoryWorld
    // must stay at one address once started.
    engine::Handle<engine::Object> owner(G::O);
    bus.AddListener<TargetEvent>(owner, this, [this](const auto& e) {
      Note(std::string("TargetEvent ") + EnumName(e->status) + " " + std::to_string(e->targetID));
    });
    bus.AddListener<PopupEvent>(owner, this, [this](const auto& e) {
      // Other popup actions are skipped, so ClosePopup leaves no line of its own.
      if (e->action == PopupEvent::Actions::Request) Note("PopupEvent Request " + std::to_string(e->popupID));
    });
    bus.AddListener<ScenarioEvent>(owner, this, [this](const auto& e) {
      Note(std::string("ScenarioEvent ") + EnumName(e->phase) + " " + EnumName(e->scenarioType) + " " +
           std::to_string(e->scenarioID));
    });
    bus.AddListener<RouteEvent>(owner, this, [this](const auto& e) {
      // A friendly id above 0 wins even if an enemies id is set too. Friendly route 4 with patrol
      // zone 9 and its row ends in "friendly 4 at 9"; without the row " (no row)" follows.
      const bool friendly = e->friendlyRouteID > 0;
      Note(std::string("RouteEvent ") + EnumName(e->phase) + (friendly ? " friendly " : " enemies ") +
           std::to_string(friendly ? e->friendlyRouteID : e->enemiesRouteID) +
           (e->permanentPatrolZoneID ? " at " + std::to_string(e->permanentPatrolZoneID) : std::string()) +
           ((friendly ? static_cast<bool>(e->friendlyRouteData) : static_cast<bool>(e->enemiesRouteData)) ? "" : " (no row)"));
    });
    bus.AddListener<UpdateStatusEvent>(owner, this, [this](const auto& e) { Note("UpdateStatusEvent " + e->type); });
    bus.AddListener<WaypointEvent>(owner, this, [this](const auto& e) {
      // Read at each event, not when the listener is added, so a test can switch it midway.
      if (!logWaypoints) return;
      std::string line = std::string("WaypointEvent ") + EnumName(e->status) + " " + std::to_string(e->waypointID) + " " +
                         std::to_string(e->characterID);
      // Zero route ids are left out: Reached(7, 2, 5) gives "WaypointEvent Reached 7 2 friendly
      // 5".
      if (e->friendlyRouteID) line += " friendly " + std::to_string(e->friendlyRouteID);
      if (e->enemiesRouteID) line += " enemies " + std::to_string(e->enemiesRouteID);
      Note(line);
    });
    bus.AddListener<ZoneEvent>(owner, this, [this](const auto& e) {
      // The status is not part of the line: Zone(4) gives "ZoneEvent 4 2".
      if (logWaypoints) Note("ZoneEvent " + std::to_string(e->zonePointID) + " " + std::to_string(e->zonePointType));
    });
  }
};

}  // namespace level_test
