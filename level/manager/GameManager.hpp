#pragma once
// The level orchestrator of a level scene (the object tagged "GameManager"). When the scene
// starts it places the player, populates the level from the applicable manifest rows, re-issues
// stored routes, places waypoint auras, begins the body scan and shows the buildings; it spawns
// route characters on RouteEvent. It also keeps the templates characters and loot are made from.
//
// GameManager.cpp: start sequence, placement, population, auras, buildings.
// GameManagerSpawn.cpp: route orders and character generation.
// GameManagerScan.cpp: body scan, search and revival.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Ray.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class GameObject;
class Animator;
class ThirdPersonController;
}  // namespace engine
class PlayerManager;
class CharacterManager;
struct RouteEvent;
struct HeroEvent;
struct TargetEvent;
struct SearchCorpseEvent;

class GameManager : public engine::Behaviour {
 public:
  // The order handed to one spawned character (CharacterManager::SetEvent). Texts "0" mean none.
  struct EventData {
    int generation_type = 0;  // 2 walking, 3 asleep
    int finish_zone = 0;      // waypoint number (type 1) or character id (type 2)
    int finish_zone_type = 0;
    int delay = 0;  // a route's delay; in a character's order the delay times its index
    float speed = 0.0f;
    int is_waiting = 0;
    int next_main_scenario = 0;
    int next_extra_scenario = 0;
    int routeType = 0;  // 1 friendly, 2 enemies
    int routeID = 0;
    int attackType = 0;  // the route's attack type in a base order; 0 in a character's order
    std::string animation = "0";
    int is_center = 0;
    std::string patrolCircle = "0";
  };

  // The order of a whole route.
  struct BaseEventData : EventData {
    std::string characterType;  // JSON list of EnemiesTypes ids, one character each
    int startZone = 0;          // waypoint number where they appear
    int playerSide = 0;         // 1 friendly, 2 hostile
    int permanentPatrolZoneID = 0;
  };

  // One character to generate.
  struct CharData {
    int hp = 0;
    float speed = 0.0f;
    int attack = 0;
    int hat = 0;
    int armor = 0;
    int rightHandWeapon = 0;
    int backpack = 0;
    int mask = 0;
    std::string characterModel;
    int spawnPoint = 0;
  };

  // Set in the scene: parents whose direct children are the models copied for characters and
  // animals (named by DictTypes.Characters.pic) and for collectables (by DictTypes.Equipment.pic).
  engine::Handle<engine::GameObject> charactersList;
  engine::Handle<engine::GameObject> resourcesList;
  // Templates held in the scene (usually inactive): copies of them are switched on.
  engine::Handle<engine::GameObject> player;
  engine::Handle<engine::GameObject> bulletPrefab;
  engine::Handle<engine::GameObject> shotgunBulletPrefab;
  engine::Handle<engine::GameObject> slimeBulletPrefab;
  engine::Handle<engine::GameObject> muzzlePrefab;
  engine::Handle<engine::GameObject> grenadeExplosionHitPrefab;
  engine::Handle<engine::GameObject> grenadeExplosionPrefab;
  engine::Handle<engine::GameObject> lowHPPrefab;
  engine::Handle<engine::GameObject> levelUpPrefab;
  engine::Handle<engine::GameObject> bulletShellPrefab;
  engine::Handle<engine::GameObject> collectableMoney;
  engine::Handle<engine::GameObject> chestTimer;

  // The player copy made at level start and its parts.
  engine::Handle<engine::ThirdPersonController> playerController;
  engine::Handle<engine::GameObject> playerInstance;
  engine::Handle<engine::Animator> playerAnimator;
  engine::Handle<PlayerManager> playerManager;
  engine::Handle<engine::GameObject> playerInstanceMain;  // the object tagged "Player"

  // Scratch values of the spawner, overwritten for every character.
  int weaponType = 0;
  float weaponRateOfFire = 0.0f;
  // Percent shares of 3, 2, 1 and no loot items (items0 is the remainder, not read).
  float items3 = 20.0f;
  float items2 = 20.0f;
  float items1 = 30.0f;
  float items0 = 30.0f;
  int itemsDrop = 0;

  // The body scan.
  bool canExamineCorpse = false;  // the action button is in search mode
  float distanceToCorpseToExamine = 2.0f;
  float distanceToEnemyToStopExamine = 5.0f;
  float allyHealDistance = 2.0f;
  float highlightDistance = 5.0f;

  engine::Handle<engine::GameObject> waypointAuraPrefab;
  std::vector<engine::Handle<engine::GameObject>> waypointAuras;  // the auras of the last rebuild
  bool isGameStarted = false;
  engine::Handle<engine::GameObject> zonePointAuraPrefab;
  engine::Handle<engine::GameObject> dummy;  // scratch: the slot found on a model

  // Level start.
  void InstantiatePlayer();
  void GetLevelManifest();
  // One copy on a random resource point; false (logged) when none could be placed.
  bool GenerateCollectableItem(int itemID);
  bool GenerateAnimalOnLevel(int itemID, std::string patrolCircle);
  // The most copies one manifest entry places: 100 per resource point of the scene.
  int SpawnLimit();
  void StartDeferredEvents();
  void UpdateWaypointAuras();
  void OnTargetEvent(std::shared_ptr<TargetEvent> ev);
  void UpdateBuildings();
  // A direct child of the object tagged "Buildings", active or not; null when none. This frame.
  engine::GameObject* FindObjectEvenIfHidden(const std::string& name) const;
  void OnGameStarted(std::shared_ptr<HeroEvent> ev);
  // Members content may bind.
  void KillPlayer();
  void LateStart(float waitTime);  // a route event for friendly route 1 after waitTime seconds
  void GenerateRandomAura();       // rebuilds the auras every 9 s
  void CheckAndInstantiatePlayerDeadBody();

  // Spawn orders.
  void OnRouteEvent(std::shared_ptr<RouteEvent> ev);
  engine::Routine GetEventFromBase(BaseEventData row);
  // The new character, or null when its spawn waypoint is missing. This frame; keep a Handle.
  engine::GameObject* GenerateCharacter(const CharData& charData);
  void GenerateItemType(engine::GameObject& character, const std::string& tag, int itemID);
  void FindObjectWithTag(engine::GameObject& obj, const std::string& tag);
  void GetChildObject(engine::GameObject& parent, const std::string& tag);

  // Body scan, search and revival (GameManagerScan.cpp).
  engine::Routine CanExamineCorpse();
  void ExamineNearestBody();
  void OnSearchCorpseEvent(std::shared_ptr<SearchCorpseEvent> ev);
  engine::Routine WaitForDelay(float delay);
  void DetectScreenTouches();
  void ExamineBody(engine::Ray ray);

 protected:
  void Start() override;

 private:
  // One character of a route at list position `index`; false ends the route's routine.
  bool SpawnCharacter(const BaseEventData& row, int typeID, int index);
  void PlaceAtBase();
  void PlaceAtBaseSpawnPoint(int base);
  void PlaceAtExitBack(const std::string& previousScene);
  void HandPlayerToWallVisibility();
  // A random point of a random child of "ResourcePoints"; false (logged) without one.
  bool RandomResourcePoint(glm::vec3& point);
  // The direct child of `list` named `name`, or null (logged).
  engine::GameObject* ModelUnder(const engine::Handle<engine::GameObject>& list, const std::string& name,
                                 const char* what) const;
  void PlaceAura(engine::GameObject& prefab, engine::GameObject& waypoint, std::set<int>& marked);
  // A switched-on copy of a scene-held template, a root at the template's placement.
  engine::GameObject* CopyOf(engine::GameObject& original);
  // The minimap's rescan after a spawn, through the HUD's port on "GUI Layer".
  void RefreshPins();
};
