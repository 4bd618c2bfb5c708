#pragma once
// A non-player character, an animal, or a chest or tree opened by hitting it. Its state is the
// text `actionType` ("idle", "moveToWaypoint", "moveToCharacter", "attackEnemy"); its orders
// come from the level director's spawner (SetEvent) and route events; it starts acting once
// the game has started (OnGameStarted).
#include <cstdint>
#include <memory>
#include <string>

#include "combat/characters/BaseCharacterManager.hpp"
#include "engine/core/Routine.hpp"
#include "level/manager/GameManager.hpp"

struct HeroEvent;
struct RouteEvent;
struct WaypointEvent;

class CharacterManager : public BaseCharacterManager {
 public:
  engine::Handle<engine::GameObject> waypoint;  // the object walked to in the current leg
  glm::vec3 waypointPosition{0.0f};
  int currentWaypoint = 0;
  int lastWaypointID = 0;  // the route's finish waypoint
  bool movingToWaypoint = false;
  std::string actionType;
  bool isWaitingForPlayer = false;
  float waitingForPlayerDistance = 3.0f;
  int routeID = 0;
  int routeType = 0;  // 1 friendly route, 2 enemies route
  bool isPatrolling = false;
  bool attackPlayer = false;
  int patrolWaypoint = 0;
  int patrolDelay = 5;
  std::string patrolCircle = "0";
  std::string baseAnimation = "0";
  int toWaypointCenter = 0;
  bool isGameStarted = false;
  bool isRotating = false;
  int permanentPatrolZoneID = 0;
  bool isFirstTimeSeePlayer = true;
  float rangedAttackTimer = 0.0f;
  // Templates, taken from the level orchestrator at game start.
  engine::Handle<engine::GameObject> bulletPrefab;
  engine::Handle<engine::GameObject> muzzlePrefab;
  engine::Handle<engine::GameObject> activeWeapon;
  bool navMeshAgentHasBeenRotated = true;

  void AdditionalTasks() override;
  // The game-started signal (status Ready only); the spawner calls it for late characters.
  virtual void OnGameStarted(std::shared_ptr<HeroEvent> ev);
  // A new character's spawn order: generation type 2 walks it, 3 lays it asleep.
  virtual void SetEvent(const GameManager::EventData& row);
  // Weapon flags of the animator: "KnifeWeaponEquipped" for type 1, "BluntWeaponEquipped" for 2.
  void SetWeaponAnimation();
  // One step of the state machine.
  void Manager();
  // Stops (true) or resumes (false) an active, enabled agent and suspends the state machine as
  // long (isRotating); stopping also zeroes the body's velocity. The hit-reaction hook calls it.
  void UpdateNavMeshAgent(bool disable);

  // Behaviour.
  // The turn routines: each sets isRotating and turns one step a frame (at most rotateSpeed
  // degrees per second), starting in the frame it is started; a turn ends with the step that
  // began less than a degree off. A target on the spot or straight above keeps the facing.
  // The returned id is none when the routine was refused (object inactive) or ended at once.
  // In place toward `point` with the turn animation; at the end "Idle" and the agent resumed.
  engine::RoutineId RotateToThePoint(glm::vec3 point);
  // Toward `enemy` (null: nothing); at the end the aiming state and, while the enemy exists, a shot.
  engine::RoutineId RotateToTheSpecificEnemy(engine::GameObject* enemy);
  // Takes the nearest active hostile within weaponAttackDistance to which the weapon has a clear
  // line, as enemyToAttack, and does what RotateToTheSpecificEnemy does; none: "idle".
  engine::RoutineId RotateToTheNearestEnemy();
  // A shot of bulletPrefab from activeWeapon toward `to` raised by 0.65 (hasEnemyToAttack) or
  // 3 units ahead of the player; sets rangedAttackTimer to pistolFireDelay, waits 0.2 s, and
  // ends pistolFireDelay after the projectile is gone.
  engine::RoutineId FireBullet(glm::vec3 to, bool hasEnemyToAttack);

  // Orders.
  // A re-routing order of a whole route: the director's record, filled from the route row as
  // the director fills it (side, route type and id, "0" texts for what the table lacks).
  using BaseEventData = GameManager::BaseEventData;
  // A route event re-routes characters standing in the scene (generation type 1). A route id
  // missing from its table is logged here, so the bus's other listeners still hear the event.
  void OnRouteEvent(std::shared_ptr<RouteEvent> ev);
  // Applies a generation-type-1 row once per entry of its `characterType` list equal to this
  // character's `characterID` (the 1-based position staggers the pause). A text that is no
  // JSON array moves nobody (logged); an entry that is not a number matches no id.
  void GetEventFromBase(const BaseEventData& row);
  // The player entering or leaving this hostile's guarded zone sends it to patrol the zone.
  void OnWaypointLeaved(std::shared_ptr<WaypointEvent> ev);

 protected:
  // The steps of Manager, for characters that replace it with their own.
  // The layers a sight line passes: the casts' default layers without the characters' own and
  // the waypoints' (`withCharacters` false keeps the "Character" layer in the cast).
  static std::uint32_t SightMask(bool withCharacters = true);
  void LookAroundAmongCharacters();
  void LookForPlayer();
  void AnimalStep();
  void MoveToWaypointStep();
  void MoveToCharacterStep();
  void AttackEnemyStep();
  // The object of the next leg, or null: none due, or `missing` set when a named one is not
  // in the scene (logged once per missing name).
  engine::GameObject* ChooseLeg(bool& missing);
  engine::GameObject* FindWaypoint(int number);
  glm::vec3 LegPoint(engine::GameObject& target);
  void ReportMissing(const std::string& what);
  // One turning step toward `point`; true when it was the last.
  bool TurnStep(const glm::vec3& point);
  // The end of a turn toward an enemy: aiming state, then the shot while `enemy` exists.
  void AimAndFire(engine::GameObject* enemy);
  void SetSpeedParameter(float value);
  void SetAttackingParameter(bool value);
  void StopAgent();
  void ResumeAgent();
  float AgentSpeed() const;
  static engine::Routine PointTurn(engine::Handle<CharacterManager> self, glm::vec3 point);
  static engine::Routine EnemyTurn(engine::Handle<CharacterManager> self, engine::Handle<engine::GameObject> enemy);
  static engine::Routine NearestEnemyTurn(engine::Handle<CharacterManager> self);
  static engine::Routine Shot(engine::Handle<CharacterManager> self, glm::vec3 to, bool hasEnemyToAttack);
  std::string missingReported_;  // the last missing leg target logged, so it is logged once

 protected:
  // A revived friend walks on: a hit reaction cut short by the downing no longer holds it.
  void OnRevived() override { isRotating = false; }
  // Runs Manager and the hit-point check once the game has started.
  void Update() override;
};
