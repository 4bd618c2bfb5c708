/*
 * Sets a character up and hands its state machine the orders to work on. AdditionalTasks
 * subscribes the object to the event bus; the Ready signal in OnGameStarted then finds the player
 * and the level orchestrator and sets isGameStarted, before which Update does nothing. SetEvent
 * moves nobody itself: it writes fields such as currentWaypoint, actionType and the patrol
 * settings, which Manager reads on later frames.
 */
#include "combat/characters/CharacterManager.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/canvas/TextMesh.hpp"
#include "engine/core/Engine.hpp"
#include "engine/nav/NavMeshAgent.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "foundation/events/EventsServer.hpp"
#include "foundation/events/HeroEvent.hpp"
#include "foundation/events/RouteEvent.hpp"
#include "foundation/events/SearchCorpseEvent.hpp"
#include "foundation/events/WaypointEvent.hpp"
#include "foundation/global/Services.hpp"

void CharacterManager::AdditionalTasks() {
  EventsServer* bus = Services::EventsServer();
  if (!isChest) {
    // The agent starts out stopped, so the destination set in OnGameStarted causes no walking; the
    // first leg in the behaviour resumes it.
    if (engine::NavMeshAgent* a = agent.Get()) a->SetStopped(true);
    movingToWaypoint = false;
    isRotating = false;
    SetWeaponAnimation();
    if (bus) {
      bus->AddListener<RouteEvent>(this, &CharacterManager::OnRouteEvent);
      bus->AddListener<SearchCorpseEvent>(this, &BaseCharacterManager::OnSearchCorpseEvent);
      bus->AddListener<HeroEvent>(this, &CharacterManager::OnGameStarted);
      bus->AddListener<WaypointEvent>(this, &CharacterManager::OnWaypointLeaved);
    }
    return;
  }
  // A chest takes no route or waypoint orders, since Manager returns at once for it.
  if (bus) {
    bus->AddListener<HeroEvent>(this, &CharacterManager::OnGameStarted);
    bus->AddListener<SearchCorpseEvent>(this, &BaseCharacterManager::OnSearchCorpseEvent);
  }
  if (chestType != ChestType::Tree) {
    if (engine::GameObject* timer = MegaBehavior::GetChild("timer", &gameObject())) {
      chestTimer = timer;
      chestTimerText = timer->GetComponentInChildren<engine::TextMesh>(true);
    }
  }
}

void CharacterManager::OnGameStarted(std::shared_ptr<HeroEvent> ev) {
  if (!ev || ev->status != HeroEvent::Status::Ready) return;
  engine::Engine& engine = gameObject().engine();
  engine::GameObject* survivor = engine.FindWithTag("Player");
  player = survivor;
  if (survivor) {
    destination = survivor->transform().position();
    // The agent stays stopped; the behaviour gives the real destinations.
    if (engine::NavMeshAgent* a = agent.Get())
      if (a->isActiveAndEnabled()) a->SetDestination(destination);
  }
  isGameStarted = true;
  engine::GameObject* director = engine.FindWithTag("GameManager");
  // Without a director the handle is null and the prefab handles keep what they had.
  gameManager = director ? director->GetComponent<GameManager>() : nullptr;
  if (GameManager* gm = gameManager.Get()) {
    bulletPrefab = gm->bulletPrefab;
    muzzlePrefab = gm->muzzlePrefab;
  }
  // Comes last, so that player and gameManager are already set when it runs.
  if (isChest) ChestInit();
}

void CharacterManager::SetEvent(const GameManager::EventData& row) {
  // Types other than 2 and 3 change nothing here; type 1 arrives through GetEventFromBase.
  if (row.generation_type == 2) {
    routeID = row.routeID;
    routeType = row.routeType;
    patrolCircle = row.patrolCircle;
    toWaypointCenter = row.is_center;
    if (engine::NavMeshAgent* a = agent.Get()) a->SetSpeed(row.speed);
    // Only raises the flag, whereas GetEventFromBase assigns it either way.
    if (row.is_waiting == 1) isWaitingForPlayer = true;
    if (row.finish_zone_type == 2) {
      // Here currentWaypoint holds a character id, to be resolved by findCharacterByID; in the
      // branch below it is a waypoint number.
      currentWaypoint = row.finish_zone;
      actionType = "moveToCharacter";
    } else if (row.finish_zone_type == 1) {
      currentWaypoint = lastWaypointID = row.finish_zone;
      actionType = "moveToWaypoint";
    }
    if (row.animation != "0" && animator) animator->CrossFade(row.animation, 0.3f);
  } else if (row.generation_type == 3) {
    // The upper bound is exclusive, as the indexing in ChooseLeg relies on, so the states are
    // Lying1 to Lying4.
    const int lying = gameObject().engine().random().Range(1, 5);
    if (animator) animator->CrossFade("Lying" + std::to_string(lying), 0.0f);
    // An inactive character is skipped by Manager, so the order stored below stays unused while it
    // sleeps.
    isActive = false;
    gameObject().SetTag("SleepingEnemy");
    isPatrolling = false;
    currentWaypoint = row.finish_zone;
    if (engine::NavMeshAgent* a = agent.Get()) a->SetSpeed(row.speed);
  }
}

void CharacterManager::SetWeaponAnimation() {
  if (!animator) return;
  if (weaponType == 1) animator->SetBool("KnifeWeaponEquipped", true);
  else if (weaponType == 2) animator->SetBool("BluntWeaponEquipped", true);
}

void CharacterManager::UpdateNavMeshAgent(bool disable) {
  engine::NavMeshAgent* a = agent.Get();
  // Returns before isRotating is touched, so a missing or disabled agent never suspends the state
  // machine.
  if (!a || !a->isActiveAndEnabled()) return;
  a->SetStopped(disable);
  isRotating = disable;
  if (disable && rb) rb->SetVelocity(glm::vec3(0.0f));
}

void CharacterManager::Update() {
  if (!isGameStarted) return;
  // For a chest Manager returns immediately, but the hit-point check still runs.
  Manager();
  HPCheck();
}
