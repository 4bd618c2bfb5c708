#pragma once
// One waypoint of a level ("Waypoint" + number, tag "Waypoint"): its number and the zone it
// stands for (0 plain, 1 building, 2 character, 3, 31 and 32 gated zones, 5 sleeping place).
// It turns the player's and the route characters' trigger entries and exits into waypoint
// events, and on the player's entry runs what the level binds to it, in this order: the zone's
// spawn routine, the target-bound level events, waking its sleepers, the story zone, the wish to
// sleep, and last the player's WaypointEvent Reached (so a zone's popup and target come first).
// Each of these steps runs guarded: a data error stops that step only, logged.
#include <memory>
#include <string>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "player/cells/IWaypointLookup.hpp"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine
class GameManager;
struct UpdateStatusEvent;

class WaypointManager : public engine::Behaviour, public IWaypointLookup {
 public:
  int waypointID = 0;     // from the object's name when created
  int zonePointType = 0;  // set in the scene
  int zonePointID = 0;    // DictTypes::OnLevelZone id; 0 none
  int baseID = 0;         // base number of a sleeping place
  bool isSpawnEventActive = false;  // the player is inside
  int spawnEventID = 0;   // DictTypes::OnLevelEvents id whose spawn routine runs here; 0 none
  int enemiesInZone = 0;  // not used
  engine::Handle<engine::Collider> coll;
  engine::Handle<GameManager> gameManager;
  engine::Handle<engine::GameObject> zonePrefab;  // the sleeping place's aura template
  engine::Handle<engine::GameObject> aura;
  engine::RoutineId coroutine;  // the running spawn routine; none when stopped

  int WaypointId() const override { return waypointID; }
  int ZonePointId() const override { return zonePointID; }

  // Starts the spawn routine of the first applicable level event bound here (the player's entry).
  void CheckIfWaypointSpawnEnemies();
  // While the player stays: count the zone's enemies and bodies, wait the event's delay, and
  // when they were fewer than its limit start one of its hostile and one of its friendly routes.
  engine::Routine GenerateEnemiesInZone();
  // Level events bound here whose targets are open: open their objects for searching, or raise
  // the zone event for a kind-31 event whose item the player lacks.
  void CheckOnLevelEvents();
  // Sleepers of this waypoint stand up, each with a "zombie" sound.
  void CheckZombieToWakeUp();
  // The story zone, when an applicable manifest row lists it and (gated) its first target is open.
  void CheckIfZoneActive();
  // A gated zone's blocker goes once its item is held or one of its targets is done.
  void CheckType3Zone();
  // The sleeping place's aura shows while energy is not full.
  void UpdateSleepingAura();
  void OnEnergyChanged(std::shared_ptr<UpdateStatusEvent> ev);

 protected:
  void Awake() override;
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  void PlayerEntered();
  void PlayerLeft();
  void RaiseZoneEvent();
  template <class F>
  void Step(const char* name, F&& body);
};
