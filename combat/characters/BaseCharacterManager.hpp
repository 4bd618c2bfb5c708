#pragma once
// The base of everything with hit points in a level: the survivor, non-player characters and
// animals, static enemies, and the chests and trees opened by hitting them. Holds their shared
// state (hit points, side, weapon, reach, loot, chest timer) and the operations that are the
// same for all: creation, the death of non-player characters, the bookkeeping of a hit, the
// non-player melee blow, turning to a target, revival, marking a body lootable and the end of
// its search. Subclasses refine the virtual operations.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "foundation/base/MegaBehavior.hpp"
#include "foundation/data/records/Metrics.hpp"
#include "foundation/events/EventPayloadTypes.hpp"

namespace engine {
class Animator;
class NavMeshAgent;
class CapsuleCollider;
class Rigidbody;
class TextMesh;
class Transform;
}  // namespace engine
class GameManager;
struct SearchCorpseEvent;

// A loot list: rows with id 0; an item has placement 0 and count "1", money has item_id 0 and
// the amount in placement. Shared with the search events, which carry this very list.
using LootList = SharedList<MetricsTypes::Inventory>;
inline LootList NewLootList() { return std::make_shared<std::vector<std::shared_ptr<MetricsTypes::Inventory>>>(); }

class BaseCharacterManager : public MegaBehavior {
 public:
  enum class EntityType : int { Human = 0, Animal = 1, AnglerWorm = 2 };
  enum class ChestType : int { Wood = 0, Metal = 1, Safe = 2, Tree = 3 };
  enum class ChestStatus : int { Opened = 0, Closed = 1, Empty = 2 };

  engine::Handle<engine::GameObject> player;  // the survivor's object (tagged "Player")
  engine::Handle<engine::Animator> animator;  // cached at creation
  engine::Handle<engine::NavMeshAgent> agent;
  engine::Handle<engine::CapsuleCollider> coll;
  engine::Handle<engine::Rigidbody> rb;
  glm::vec3 destination{0.0f};
  EntityType entityType = EntityType::Human;
  float hp = 100.0f;
  float dictHP = 100.0f;
  int enemyTypeID = 0;
  float rotateSpeed = 200.0f;  // degrees per second
  bool isActive = false;
  float attackDamage = 30.0f;
  float meleeAttackDamage = 5.0f;
  int weaponType = 0;  // gun_type: 0 none, 1 knife, 2 blunt, 3 pistol, 4 rifle
  bool isAttacking = false;
  std::string damagePrefab;  // template path of the floating damage number
  std::string bloodPrefab;
  float attackDistance = 1.5f;
  float attackDistanceOffset = 0.2f;
  float weaponAttackDistance = 5.0f;
  int characterID = 0;  // a friendly character's or a chest's key; 0 for hostiles
  int characterType = 0;
  int playerSide = 2;  // 1 friendly ("Character"), 2 hostile ("Enemy")
  float characterAttackSpeed = 0.0f;
  float visibility = 2.0f;
  float characterFOV = -0.5f;
  LootList lootDrop = NewLootList();
  LootList lootDropWithPlacement = NewLootList();
  LootList lootDropWithPlacementForOrlend = NewLootList();  // the survivor's items taken at death
  int moneyDrop = 0;
  float pistolFireDelay = 0.3f;
  float moveAfterShotDelay = 0.8f;
  float throwingForce = 8.0f;
  float grenadeExplosionDistance = 2.0f;
  float basicAgentSpeed = 3.0f;
  float pursuitDistance = 5.0f;
  float delay = 0.0f;
  int xp = 0;
  engine::Handle<engine::GameObject> guyWhoShotMeLast;
  engine::Handle<engine::GameObject> enemyToAttack;  // none: the survivor
  engine::Handle<GameManager> gameManager;
  engine::Handle<engine::GameObject> lowHP;
  bool isPlayer = false;
  bool examiningBody = false;
  std::vector<engine::GameObject*> dummy;  // FindObjectsByTag's reused list; valid this frame
  bool isChest = false;
  int chestReloadTime = 30;
  std::vector<int> itemsWhichOpenChest;
  std::vector<int> chestPrizes;
  ChestStatus chestStatus = ChestStatus::Closed;
  ChestType chestType = ChestType::Wood;
  float distanceToSearchMod = 0.0f;
  float highlightDistanceMod = 0.0f;
  int chestCurrentTimer = 0;
  engine::Handle<engine::GameObject> chestTimer;
  engine::Handle<engine::TextMesh> chestTimerText;
  bool isAnimal = false;
  float panicDistance = 3.0f;
  bool inPanicMode = false;

  // The overridable steps, in slot order.
  virtual void AdditionalTasks() {}
  virtual void HPCheck();
  virtual void RotateToTheEnemy(engine::GameObject* target, bool maxSpeed);
  virtual void MeleeAttackDamage();
  virtual void MeleeAttackEnded() { isAttacking = false; }
  virtual void FootstepNoise() {}
  virtual void Died();
  virtual void Throwing() {}

  void ShowDamage(float damage, bool showExp);
  void ReviveCharacter();
  void HighlightBody();
  void DisableObject();
  void OnSearchCorpseEvent(std::shared_ptr<SearchCorpseEvent> ev);
  void MeleeAttackStarted() { isAttacking = true; }
  void IdleStarted() { isAttacking = false; }
  // The chest mode (BaseCharacterManagerChest.cpp). ChestInit: the first state at the game's
  // start, from the stored ChestsOpenTime row of `characterID` (0 stores nothing); a tree only
  // draws its prize. ChestOpenClose: the lid forward (open) or backward (close); a tree falls
  // instead. ResetChest: an emptied chest's refill and countdown of `chestReloadTime` seconds.
  // GenerateLootForChest: one prize of `chestPrizes` with a static Equipment row into
  // `lootDrop`; returns its id, 0 (nothing added) when none has one.
  void ChestInit();
  void ChestOpenClose(bool open);
  void ResetChest();
  int GenerateLootForChest();
  // Timed routines: the countdown (a step at once, then one a second of scaled time; a running
  // countdown is replaced), and the felled tree's freeze after `dropTime` seconds.
  void UpdateChest();
  void MakeChoppedTree(int dropTime);

  engine::GameObject* findCharacterByID(int ID) const;
  engine::GameObject* findCharacterByType(int type) const;
  // Every descendant of `obj` tagged `tag`, depth first; the returned list is `dummy`, reused.
  std::vector<engine::GameObject*>& FindObjectsByTag(engine::GameObject* obj, const std::string& tag);
  void GetChildObject(engine::GameObject* parent, const std::string& tag);

  // Timed routines on this component: the playback-speed unsync of creation, and an animal's
  // panic run (a running panic is not extended).
  void UnSyncAnimation();
  void AnimalPanicMode(float boostTime);

 protected:
  // After a revival: what a subclass resumes.
  virtual void OnRevived() {}
  static engine::Routine UnSyncRoutine(engine::Handle<BaseCharacterManager> self);
  static engine::Routine PanicRoutine(engine::Handle<BaseCharacterManager> self, float boostTime);
  static engine::Routine UpdateChestRoutine(engine::Handle<BaseCharacterManager> self);
  static engine::Routine ChoppedTreeRoutine(engine::Handle<BaseCharacterManager> self, int dropTime);
  bool chestStarted_ = false;  // ChestInit ran for this start in the scene
  // Creation: caches the components, starts the unsync, then AdditionalTasks.
  void Awake() override;
  // The base frame step: the hit-point check.
  void Update() override { HPCheck(); }
};
