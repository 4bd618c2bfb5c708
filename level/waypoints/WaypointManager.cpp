/*
 * Links trigger contacts at one waypoint to events on the bus. Awake takes the number from the
 * object's name, and Start finds the game manager and gives a sleeping place its aura. The
 * player's entry sets isSpawnEventActive and runs a series of guarded steps; one of them starts a
 * coroutine that loops while that flag holds, and the player's exit clears the flag and stops the
 * coroutine. A route character raises just Reached or Leaved, and only where its lastWaypointID is
 * this waypoint. Level rows are read from Dictionary, the player's progress from Progress.
 */
#include "level/waypoints/WaypointManager.hpp"

#include <string_view>
#include <vector>

#include "combat/characters/CharacterManager.hpp"
#include "combat/loot/CollectableResourceHandler.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/scene/SceneManager.hpp"
#include "foundation/audio/SimpleAudioManager.hpp"
#include "foundation/data/DataManager.hpp"
#include "foundation/events/EventsServer.hpp"
#include "foundation/events/RouteEvent.hpp"
#include "foundation/events/UpdateStatusEvent.hpp"
#include "foundation/events/WaypointEvent.hpp"
#include "foundation/events/ZoneEvent.hpp"
#include "foundation/global/Services.hpp"
#include "foundation/utils/JSONListInt.hpp"
#include "level/manager/ApplicableManifest.hpp"
#include "level/manager/GameManager.hpp"
#include "level/waypoints/LevelEventEffect.hpp"
#include "level/waypoints/WaypointNumber.hpp"
#include "level/waypoints/ZoneGate.hpp"
#include "level/waypoints/ZoneHeadcount.hpp"
#include "player/state/PlayerData.hpp"

namespace {

DataManager& Dictionary() { return Services::Require(&Global::Dictionary, "Dictionary"); }
DataManager& Progress() { return Services::Require(&Global::Metrics, "Metrics"); }
EventsServer& Bus() { return Services::Require(&Global::EventsServer, "EventsServer"); }
PlayerData& Player() { return Services::Require(&Global::PlayerData, "PlayerData"); }

Utils::JSONList::Int List(const std::optional<std::string>& text) {
  return Utils::JSONList::Int(text ? std::optional<std::string_view>(*text) : std::nullopt);
}

// The character whose collider this is (on its object or above it); null for anything else.
CharacterManager* CharacterOf(engine::Collider& other) {
  // Climbs from the collider's own object through its parents, so a collider on a body part leads
  // to the character above it; the nearest one wins.
  for (engine::GameObject* go = &other.gameObject(); go; go = go->parent())
    if (auto* c = go->GetComponent<CharacterManager>()) return c;
  return nullptr;
}

// One completed progress row is enough. A target without a progress row counts as not completed.
bool TargetCompleted(DataManager& progress, int dictTargetId) {
  return progress.Find<MetricsTypes::Targets>([&](const MetricsTypes::Targets& r) {
           return r.target_dict_id == dictTargetId && r.completed != 0;
         }) != nullptr;
}

// An id of 0 stands for none: the player's own events carry 0 as character and as both routes.
void RaiseWaypoint(WaypointEvent::Status status, int waypointID, int characterID, int friendlyRouteID,
                   int enemiesRouteID) {
  auto ev = std::make_shared<WaypointEvent>();
  ev->status = status;
  ev->waypointID = waypointID;
  ev->characterID = characterID;
  ev->friendlyRouteID = friendlyRouteID;
  ev->enemiesRouteID = enemiesRouteID;
  Bus().Invoke(ev);
}

}  // namespace

// Runs the body and logs a std::exception with the object's name instead of passing it on, so the
// caller continues with its next step. Other thrown types still get through. A return inside the
// body leaves that step alone, not the calling method.
template <class F>
void WaypointManager::Step(const char* name, F&& body) {
  try {
    body();
  } catch (const std::exception& e) {
    engine::Log::Error(gameObject().name() + " " + name + ": " + e.what());
  }
}

void WaypointManager::Awake() {
  if (auto number = WaypointNumber::FromName(gameObject().name())) {
    waypointID = *number;
  } else {
    // Treated as a plain point without a number: it reaches no place target.
    waypointID = 0;
    engine::Log::Error("WaypointManager: no waypoint number in the name '" + gameObject().name() + "'; using 0");
  }
  isSpawnEventActive = false;
  spawnEventID = 0;
  // Kept for the spawn routine, which counts who stands within this collider's bounds.
  coll = gameObject().GetComponent<engine::Collider>();
}

void WaypointManager::Start() {
  engine::Engine& e = gameObject().engine();
  engine::GameObject* manager = e.FindWithTag("GameManager");
  gameManager = manager ? manager->GetComponent<GameManager>() : nullptr;
  // What follows concerns only a sleeping place, kind 5. The manager handle above is looked up for
  // the other kinds as well.
  if (zonePointType != 5) return;
  if (!gameManager) {
    engine::Log::Error("WaypointManager: sleeping place " + gameObject().name() +
                       " finds no object tagged \"GameManager\"; it shows no aura");
    return;
  }
  Step("aura", [&] {
    zonePrefab = gameManager->zonePointAuraPrefab;
    engine::GameObject* original = zonePrefab.Get();
    if (!original) {
      engine::Log::Error("WaypointManager: the level orchestrator has no zone aura template for " + gameObject().name());
      return;
    }
    engine::GameObject* copy = e.Instantiate(*original);
    if (!copy) return;
    copy->transform().SetPosition(transform().position());
    aura = copy;
    // Set once by hand, since the listener added below reacts only to later energy changes.
    UpdateSleepingAura();
    Bus().AddListener<UpdateStatusEvent>(this, &WaypointManager::OnEnergyChanged);
  });
}

// Returns quietly while the aura or the player state is absent, so an energy event may arrive at a
// time when either of them is gone.
void WaypointManager::UpdateSleepingAura() {
  engine::GameObject* shown = aura.Get();
  PlayerData* player = Services::Get(&Global::PlayerData, "PlayerData");
  if (!shown || !player) return;
  shown->SetActive(player->energy != player->energyMax);
}

void WaypointManager::OnEnergyChanged(std::shared_ptr<UpdateStatusEvent> ev) {
  if (ev->type == "energyChanged") UpdateSleepingAura();
}

// ---- triggers ----

void WaypointManager::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().CompareTag("Player")) {
    PlayerEntered();
    return;
  }
  CharacterManager* c = CharacterOf(other);
  // A character with another lastWaypointID passes through without an event.
  if (!c || c->lastWaypointID != waypointID) return;
  Step("route character", [&] {
    // The route id goes into one of two slots: routeType 1 fills the friendly one, other types the
    // enemies one, and the unused slot stays 0. Route 8 of type 1 is sent as friendly 8, enemies
    // 0.
    RaiseWaypoint(WaypointEvent::Status::Reached, waypointID, c->enemyTypeID, c->routeType == 1 ? c->routeID : 0,
                  c->routeType == 1 ? 0 : c->routeID);
  });
}

void WaypointManager::OnTriggerExit(engine::Collider& other) {
  if (other.gameObject().CompareTag("Player")) {
    PlayerLeft();
    return;
  }
  CharacterManager* c = CharacterOf(other);
  if (!c || c->lastWaypointID != waypointID) return;
  Step("route character", [&] {
    RaiseWaypoint(WaypointEvent::Status::Leaved, waypointID, c->enemyTypeID, c->routeType == 1 ? c->routeID : 0,
                  c->routeType == 1 ? 0 : c->routeID);
  });
}

void WaypointManager::PlayerEntered() {
  // Set before the spawn step, because the routine started there loops only while this is true.
  isSpawnEventActive = true;
  Step("spawn events", [&] { CheckIfWaypointSpawnEnemies(); });
  Step("level events", [&] { CheckOnLevelEvents(); });
  Step("sleepers", [&] { CheckZombieToWakeUp(); });
  if (zonePointID != 0) Step("zone", [&] { CheckIfZoneActive(); });
  if (zonePointType == 5)
    Step("sleep", [&] {
      PlayerData& player = Player();
      // With full energy this leaves the sleep step alone; the Reached event below is still
      // raised.
      if (player.energy == player.energyMax) return;
      auto ev = std::make_shared<UpdateStatusEvent>();
      ev->type = "iWantToSleep";
      Bus().Invoke(ev);
    });
  Step("reached", [&] { RaiseWaypoint(WaypointEvent::Status::Reached, waypointID, 0, 0, 0); });
}

void WaypointManager::PlayerLeft() {
  // Clearing the flag alone would end the loop only at its next test, after the current delay.
  // Stopping the routine also cuts that wait short, and the emptied handle lets the next entry
  // start a new one.
  isSpawnEventActive = false;
  spawnEventID = 0;
  if (coroutine) StopRoutine(coroutine);
  coroutine = {};
  Step("left", [&] { RaiseWaypoint(WaypointEvent::Status::Leaved, waypointID, 0, 0, 0); });
}

// ---- the zone's spawn routine ----

void WaypointManager::CheckIfWaypointSpawnEnemies() {
  DataManager& dictionary = Dictionary();
  for (const auto& row : ActiveSceneManifestRows()) {
    for (int id : List(row->OnLevelEvents)) {
      auto ev = dictionary.GetRowData<DictTypes::OnLevelEvents>(id);
      if (ev->waypoint_id != waypointID) continue;
      spawnEventID = id;
      // A routine that is still running is left alone, so two of them do not spawn side by side at
      // this waypoint.
      if (coroutine && IsRoutineRunning(coroutine)) return;
      coroutine = StartRoutine(GenerateEnemiesInZone());
    }
  }
}

engine::Routine WaypointManager::GenerateEnemiesInZone() {
  if (spawnEventID == 0) co_return;
  // The event row and both route lists are read once and kept in the coroutine, so later rounds do
  // not depend on spawnEventID.
  const auto ev = Dictionary().GetRowData<DictTypes::OnLevelEvents>(spawnEventID);
  const auto enemies = List(ev->EnemiesRoutes);
  const auto friends = List(ev->FriendlyRoutes);
  engine::Engine& e = gameObject().engine();
  while (isSpawnEventActive) {
    // Stays 0 when the waypoint has no collider, so the zone then counts as empty and a positive
    // limit lets routes start.
    int counted = 0;
    if (engine::Collider* zone = coll.Get()) {
      std::vector<glm::vec3> positions;
      // Bodies still holding loot share the limit with living enemies, so a zone full of them
      // holds back new routes.
      for (const char* tag : {"Enemy", "DeadEnemyWithLoot"})
        for (engine::GameObject* go : e.FindGameObjectsWithTag(tag)) positions.push_back(go->transform().position());
      counted = ZoneHeadcount::Count(zone->bounds(), zone->transform().position().y, positions);
    }
    co_await engine::WaitForSeconds{static_cast<float>(ev->delay)};
    // The count dates from before the wait, so arrivals during the delay show up in the next
    // round. With a limit of 3, a count of 2 starts routes and a count of 3 skips the round. The
    // wait has to come before this test: a full zone that continued without waiting would loop
    // without giving up the frame.
    if (counted >= ev->max_enemies_in_zone) continue;
    if (!enemies.empty()) {
      auto route = std::make_shared<RouteEvent>();
      route->phase = RouteEvent::Phase::Began;
      // Passing the size as upper bound relies on Range leaving that bound out: three routes then
      // give index 0, 1 or 2. An empty list has no valid index, hence the test above.
      route->enemiesRouteID = enemies[static_cast<std::size_t>(e.random().Range(0, static_cast<int>(enemies.size())))];
      // Gives the hostile route the event's waypoint as its patrol zone; the friendly route below
      // gets none.
      route->permanentPatrolZoneID = ev->waypoint_id;
      Bus().Invoke(route);
    }
    if (!friends.empty()) {
      auto route = std::make_shared<RouteEvent>();
      route->phase = RouteEvent::Phase::Began;
      route->friendlyRouteID = friends[static_cast<std::size_t>(e.random().Range(0, static_cast<int>(friends.size())))];
      Bus().Invoke(route);
    }
  }
  co_await engine::NextFrame{};
}

// ---- level events, sleepers, zones ----

void WaypointManager::CheckOnLevelEvents() {
  DataManager& progress = Progress();
  const engine::Scene* active = gameObject().engine().scenes().activeScene();
  const std::string scene = active ? active->name() : "";
  // A snapshot of both tables: a zone event below may add or complete targets.
  const auto events = Dictionary().GetTableData<DictTypes::OnLevelEvents>();
  for (const auto& ev : events) {
    if (ev->waypoint_id != waypointID) continue;
    for (int targetId : List(ev->targets_id)) {
      // Fetched again for each listed target, so a change made by a zone event raised for an
      // earlier target is seen here.
      const auto rows = progress.GetTableData<MetricsTypes::Targets>();
      for (const auto& row : rows) {
        // The event acts once for each open progress row of a listed target; a target the player
        // has no row for does nothing.
        if (row->target_dict_id != targetId || row->completed != 0) continue;
        if (!ev->location_name || *ev->location_name != scene) continue;
        // Only kind 31 depends on the number held, so the inventory is not asked for other kinds.
        // Holding 0 raises the zone event, holding 1 opens the object.
        const float held = ev->event_type == 31 ? Player().checkAvailableItems(ev->item_id) : 0.0f;
        switch (EffectOnEntry(ev->event_type, held)) {
          case LevelEventEffect::None: break;
          case LevelEventEffect::RaiseZoneEvent: RaiseZoneEvent(); break;
          case LevelEventEffect::MakeLootable: {
            const std::string name = ev->prefab_name.value_or("");
            // An empty name is not searched for. A missing object is logged and leaves just the
            // switch, so the remaining rows and events are still handled.
            engine::GameObject* object = name.empty() ? nullptr : gameObject().engine().Find(name);
            if (!object) {
              engine::Log::Warning("WaypointManager: level event " + std::to_string(ev->id) + " finds no object '" +
                                   name + "'");
              break;
            }
            // This tag also makes the object count in GenerateEnemiesInZone while it lies within
            // the zone's bounds.
            object->SetTag("DeadEnemyWithLoot");
            if (auto* loot = object->GetComponent<CollectableResourceHandler>()) {
              // Assigned before SetItemActive, so the event's id is already in place when the item
              // becomes active.
              loot->eventID = ev->id;
              loot->SetItemActive();
            } else {
              engine::Log::Warning("WaypointManager: '" + name + "' has no CollectableResourceHandler");
            }
            break;
          }
        }
      }
    }
  }
}

// Called for level events and for the story zone, so a single entry can raise the same zone event
// more than once, and listeners have to cope with repeats.
void WaypointManager::RaiseZoneEvent() {
  // A zone event names a zone row; without a zone point there is none to name.
  if (zonePointID == 0) {
    engine::Log::Warning("WaypointManager: " + gameObject().name() + " has no zone point; its zone event is dropped");
    return;
  }
  auto ev = std::make_shared<ZoneEvent>();
  ev->status = ZoneEvent::Status::Reached;
  ev->zonePointID = zonePointID;
  ev->zonePointType = zonePointType;
  Bus().Invoke(ev);
}

void WaypointManager::CheckZombieToWakeUp() {
  engine::Engine& e = gameObject().engine();
  for (engine::GameObject* go : e.FindGameObjectsWithTag("SleepingEnemy")) {
    auto* c = go->GetComponent<CharacterManager>();
    // Passes over sleepers of other waypoints, those already active and those without hit points.
    if (!c || c->currentWaypoint != waypointID || c->isActive || !(c->hp > 0)) continue;
    if (SimpleAudioManager* audio = Services::SimpleAudioManager())
      audio->PlayOneShot("zombie" + std::to_string(e.random().Range(1, 6)));
    engine::Animator* animator = c->animator.Get();
    // Falls back to an animator found through the object itself when the character's own handle is
    // empty.
    if (!animator) animator = go->GetComponentInChildren<engine::Animator>();
    // Neither isActive nor the tag is changed here, so the next entry rouses the same sleeper
    // again unless one of them has changed by then.
    if (animator) animator->SetBool("StandingUp", true);
  }
}

void WaypointManager::CheckIfZoneActive() {
  DataManager& progress = Progress();
  for (const auto& row : ActiveSceneManifestRows()) {
    for (int id : List(row->OnLevelZones)) {
      if (id != zonePointID) continue;
      if (ZoneGate::IsGated(zonePointType)) {
        // The blocker is handled before the event test, so it can go even when the event is over.
        // For the chain 5, 6: with 5 completed the blocker goes and no event is raised; with only
        // 6 completed the blocker goes and the event is still raised.
        CheckType3Zone();
        auto zone = Dictionary().GetRowData<DictTypes::OnLevelZone>(zonePointID);
        if (ZoneGate::EventOver(*zone, [&](int t) { return TargetCompleted(progress, t); })) continue;
      }
      RaiseZoneEvent();
    }
  }
}

void WaypointManager::CheckType3Zone() {
  DataManager& progress = Progress();
  auto zone = Dictionary().GetRowData<DictTypes::OnLevelZone>(zonePointID);
  const int item = zone->item_id;
  // Item 0 means the zone asks for none; the inventory is then not searched and only a completed
  // target can open the gate.
  const bool holds = item != 0 && progress.Find<MetricsTypes::Inventory>([&](const MetricsTypes::Inventory& r) {
                                    return r.item_id == item;
                                  }) != nullptr;
  if (!ZoneGate::Opens(*zone, holds, [&](int t) { return TargetCompleted(progress, t); })) return;
  const std::string blocker = zone->collider_id.value_or("");
  engine::Engine& e = gameObject().engine();
  // A blocker destroyed on an earlier entry is no longer found, so repeating this does nothing.
  if (engine::GameObject* go = blocker.empty() ? nullptr : e.Find(blocker)) e.Destroy(go);
}
