// A non-player character's frame step: sight among characters and of the survivor, an animal's
// panic, the pauses, and the states "moveToWaypoint", "moveToCharacter" and "attackEnemy".
#include <limits>

#include "combat/characters/CharacterManager.hpp"
#include "combat/characters/SightRules.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/canvas/Animation.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Math.hpp"
#include "engine/nav/NavMeshAgent.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/view/Renderer.hpp"
#include "foundation/audio/SimpleAudioManager.hpp"
#include "foundation/events/EventsServer.hpp"
#include "foundation/events/WaypointEvent.hpp"
#include "foundation/global/Services.hpp"

namespace {

// The active character of a tagged object, or null (no component: passed over).
BaseCharacterManager* CharacterOf(engine::GameObject* go) { return go ? go->GetComponent<BaseCharacterManager>() : nullptr; }

// Plays a clip on the object's Animation component, which is separate from the animator; objects
// without one are left alone.
void PlayClip(engine::GameObject& go, const char* clip) {
  if (auto* animation = go.GetComponent<engine::Animation>()) animation->Play(clip);
}

}  // namespace

// Starts from the default layers and takes the bodies' layers out, so that a hit means an
// obstacle. Left in, the looker's or the target's own collider could count as blocking the view.
std::uint32_t CharacterManager::SightMask(bool withCharacters) {
  std::uint32_t seen = engine::LayerMask::GetMask({"Enemy", "Player", "Waypoints"});
  if (withCharacters) seen |= engine::LayerMask::GetMask({"Character"});
  return engine::LayerMask::DefaultLayers() & ~seen;
}

void CharacterManager::SetSpeedParameter(float value) {
  if (animator) animator->SetFloat("Speed", value);
}

void CharacterManager::SetAttackingParameter(bool value) {
  if (animator) animator->SetBool("isAttacking", value);
}

void CharacterManager::StopAgent() {
  if (engine::NavMeshAgent* a = agent.Get()) a->SetStopped(true);
}

void CharacterManager::ResumeAgent() {
  if (engine::NavMeshAgent* a = agent.Get()) a->SetStopped(false);
}

// Measures the actual velocity, not the configured speed, so the "Speed" parameter drops to 0 when
// the agent is held up.
float CharacterManager::AgentSpeed() const {
  const engine::NavMeshAgent* a = agent.Get();
  return a ? glm::length(a->velocity()) : 0.0f;
}

void CharacterManager::ReportMissing(const std::string& what) {
  // A failed leg is tried again on the next step, so without this check the same warning would be
  // logged every frame. A leg that is found clears the memory, and a later loss is reported again.
  if (missingReported_ == what) return;
  missingReported_ = what;
  engine::Log::Warning(gameObject().name() + ": no " + what + " to walk to");
}

// Runs a fixed series of gates, each of which may end the frame: own state, survivor, current
// target, shot timer, sight, pause, waiting for the player. Only then does the step for actionType
// run. The helpers below rely on this order; LookForPlayer and AnimalStep, for instance,
// dereference player without a check because it was verified here.
void CharacterManager::Manager() {
  if (!isActive || isRotating || isChest) return;
  engine::Engine& engine = gameObject().engine();
  const float dt = engine.time().deltaTime;

  // The survivor may have been made anew (a new body after its death): look it up again.
  if (!player) player = engine.FindWithTag("Player");
  BaseCharacterManager* survivor = CharacterOf(player.Get());
  // With no active survivor everyone halts, route walkers included.
  if (!survivor || !survivor->isActive) {
    SetAttackingParameter(false);
    StopAgent();
    return;
  }

  // The player is left out because its activity was checked just above. Another target that has
  // become inactive is forgotten and the attack ends.
  if (engine::GameObject* target = enemyToAttack.Get(); target && target != player.Get()) {
    BaseCharacterManager* character = CharacterOf(target);
    if (!character) return;
    if (!character->isActive) {
      enemyToAttack = nullptr;
      actionType = "idle";
      SetAttackingParameter(false);
    }
  }

  // Holds sight and movement as well as the next shot. The frame that uses up the timer still
  // returns: 0.1 s left at 0.04 s a frame goes to 0.06, 0.02 and -0.02, and the fourth frame acts.
  if (rangedAttackTimer > 0.0f) {
    rangedAttackTimer -= dt;
    return;
  }

  // Sight comes before the pause below because noticing someone sets delay to 0, which lets the
  // attack begin in the same frame.
  if (playerSide == 1 || playerSide == 2) LookAroundAmongCharacters();
  if (playerSide == 2) LookForPlayer();
  if (isAnimal) AnimalStep();

  if (delay > 0.0f) {
    delay -= dt;
    return;
  }

  // At the default distance of 3, a player 3.5 away stops the character, while one exactly 3 away
  // lets it walk on.
  if (isWaitingForPlayer) {
    const float away = glm::distance(player->transform().position(), gameObject().transform().position());
    if (away > waitingForPlayerDistance) {
      StopAgent();
      SetSpeedParameter(0.0f);
      return;
    }
    ResumeAgent();
  }

  // Any other text, "idle" included, matches no branch and no step runs.
  if (actionType == "moveToWaypoint") MoveToWaypointStep();
  else if (actionType == "moveToCharacter") MoveToCharacterStep();
  else if (actionType == "attackEnemy") AttackEnemyStep();
}

// Goes through the objects tagged as this side's targets and switches to "attackEnemy" at the
// first one noticed. It does not record whom it noticed: enemyToAttack stays as it was, and
// AttackEnemyStep settles on the target.
void CharacterManager::LookAroundAmongCharacters() {
  if (!SightRules::LooksAround(playerSide, weaponType, actionType)) return;
  engine::GameObject& self = gameObject();
  const glm::vec3 position = self.transform().position();
  const glm::vec3 facing = self.transform().rotation() * engine::kForward;
  const bool ranged = SightRules::IsRanged(weaponType);
  // Noticing a second candidate would change nothing: the first one noticed ends the look.
  for (engine::GameObject* go : self.engine().FindGameObjectsWithTag(SightRules::TargetTag(playerSide))) {
    // The looker may carry the searched tag itself.
    if (go == &self) continue;
    BaseCharacterManager* other = CharacterOf(go);
    if (!other) continue;
    SightRules::Candidate c;
    // Left unnormalised, so that its length is the distance.
    c.direction = go->transform().position() - position;
    c.distance = glm::length(c.direction);
    c.active = other->isActive;
    c.isChest = other->isChest;
    c.weaponType = other->weaponType;
    // No passes the candidate over, IfRayClear still needs the cast below, and any other verdict
    // counts as noticed at once.
    const SightRules::Notice notice = SightRules::Judge(ranged, facing, visibility, characterFOV, c);
    if (notice == SightRules::Notice::No) continue;
    // The melee looker's ray runs along its own facing, not toward the candidate.
    if (notice == SightRules::Notice::IfRayClear && engine::Physics::Raycast(self.engine(), position, facing, c.distance, SightMask()))
      continue;
    delay = 0.0f;
    actionType = "attackEnemy";
    return;
  }
}

void CharacterManager::LookForPlayer() {
  engine::GameObject& self = gameObject();
  const glm::vec3 position = self.transform().position();
  const glm::vec3 target = player->transform().position();
  // The distance is tested first, so a player out of range costs no physics query.
  if (!SightRules::Sees(glm::distance(position, target), visibility)) return;
  if (engine::Physics::Linecast(self.engine(), position, target, nullptr, SightMask())) return;
  delay = 0.0f;
  actionType = "attackEnemy";
  // The growl belongs to the first sighting only; the flag is cleared even when there is no audio
  // manager.
  if (isFirstTimeSeePlayer) {
    isFirstTimeSeePlayer = false;
    const int growl = SightRules::FromTo(self.engine().random(), 1, 5);
    if (SimpleAudioManager* audio = Services::SimpleAudioManager()) audio->PlayOneShot("zombie" + std::to_string(growl));
  }
}

// Runs before the pause check in Manager, so an animal that is pausing to eat can still panic.
// Afterwards the body is turned to face the way the agent is moving.
void CharacterManager::AnimalStep() {
  engine::Transform& t = gameObject().transform();
  if (glm::distance(player->transform().position(), t.position()) <= panicDistance) AnimalPanicMode(3.0f);
  const engine::NavMeshAgent* a = agent.Get();
  if (!a) return;
  const glm::vec3 velocity = a->velocity();
  // A standing agent has no direction to look in, so the old rotation is kept.
  if (glm::dot(velocity, velocity) > std::numeric_limits<float>::denorm_min())
    t.SetRotation(engine::LookRotation(velocity, engine::kUp, t.rotation()));
}

// Waypoints are found by object name: number 7 is "Waypoint7".
engine::GameObject* CharacterManager::FindWaypoint(int number) {
  return gameObject().engine().Find("Waypoint" + std::to_string(number));
}

// Picks the next leg by priority: the ordered currentWaypoint, then, for patrols only, the fixed
// patrolWaypoint, a random child of the patrol circle, and last a random object tagged
// PatrolPoint.
engine::GameObject* CharacterManager::ChooseLeg(bool& missing) {
  engine::Engine& engine = gameObject().engine();
  missing = false;
  // Every lookup result passes through here, which keeps `missing` and the log memory in step with
  // it.
  const auto found = [this, &missing](engine::GameObject* go, const std::string& what) {
    missing = !go;
    if (missing) ReportMissing(what);
    else missingReported_.clear();
    return go;
  };
  if (currentWaypoint != 0) return found(FindWaypoint(currentWaypoint), "Waypoint" + std::to_string(currentWaypoint));
  if (!isPatrolling) return nullptr;
  if (patrolWaypoint != 0) return found(FindWaypoint(patrolWaypoint), "Waypoint" + std::to_string(patrolWaypoint));
  if (isAnimal) PlayClip(gameObject(), "Arm_cock|Walk_fast");
  // The text "0" stands for no circle.
  if (patrolCircle != "0") {
    engine::GameObject* circle = engine.Find(patrolCircle);
    std::vector<engine::GameObject*> points;
    if (circle)
      for (std::size_t i = 0; i < circle->childCount(); ++i)
        if (engine::GameObject* child = circle->GetChild(i); child->IsAlive()) points.push_back(child);
    // An unknown circle and one without living children end the same way. The check must precede
    // the draw, which would otherwise index an empty list.
    if (points.empty()) return found(nullptr, "patrol point of the circle " + patrolCircle);
    // The upper bound is exclusive: three points give index 0, 1 or 2.
    return found(points[static_cast<std::size_t>(engine.random().Range(0, static_cast<int>(points.size())))], "");
  }
  const std::vector<engine::GameObject*> points = engine.FindGameObjectsWithTag("PatrolPoint");
  if (points.empty()) return found(nullptr, "object tagged PatrolPoint");
  return found(points[static_cast<std::size_t>(engine.random().Range(0, static_cast<int>(points.size())))], "");
}

// Spreads arrivals over the target's box instead of sending everyone to one spot. A box 4 wide and
// 6 deep gives x offsets from -2 to 2 and z offsets from -3 to 3, at the height of the target's
// position.
glm::vec3 CharacterManager::LegPoint(engine::GameObject& target) {
  const glm::vec3 centre = target.transform().position();
  if (toWaypointCenter == 1) return centre;
  // Without a renderer there is no box to spread over: the object's own position.
  const auto* renderer = target.GetComponent<engine::Renderer>();
  if (!renderer) return centre;
  const glm::vec3 size = renderer->bounds().size();
  engine::Random& random = gameObject().engine().random();
  const float x = random.Range(-size.x / 2.0f, size.x / 2.0f);
  const float z = random.Range(-size.z / 2.0f, size.z / 2.0f);
  return centre + glm::vec3(x, 0.0f, z);
}

// Carries one leg through its phases over many frames: choose a target, turn toward it once, walk,
// then decide what follows arrival. movingToWaypoint marks a leg as taken, so ChooseLeg is not
// asked again on each frame.
void CharacterManager::MoveToWaypointStep() {
  engine::NavMeshAgent* a = agent.Get();
  if (!movingToWaypoint) {
    bool missing = false;
    engine::GameObject* target = ChooseLeg(missing);
    // actionType is unchanged, so the lookup is repeated on the next step.
    if (missing) return;  // nothing to walk to: no leg at all
    if (target) {
      waypoint = target;
      movingToWaypoint = true;
      ResumeAgent();
      SetAttackingParameter(false);
      waypointPosition = LegPoint(*target);
      if (a) a->SetDestination(waypointPosition);
      // Marks a turn as owed for this leg; it is made once the path has been computed.
      navMeshAgentHasBeenRotated = false;
    }
  }

  if (!navMeshAgentHasBeenRotated && !(a && a->pathPending())) {
    // Set before the turn starts, so that each leg turns only once. While the turn runs,
    // isRotating keeps Manager from coming back here.
    navMeshAgentHasBeenRotated = true;
    StopAgent();
    SetSpeedParameter(0.0f);
    // The turn resumes the agent at its end.
    RotateToThePoint(a ? a->destination() : waypointPosition);
  }

  if (!SightRules::Arrived(gameObject().transform().position(), waypointPosition)) {
    SetSpeedParameter(AgentSpeed());
    // A walker with a path simply goes on. Without one, an ordered waypoint keeps its leg, while a
    // patrol leg is dropped.
    if (a && a->hasPath()) return;
    if (currentWaypoint != 0) waypoint = FindWaypoint(currentWaypoint);
    else movingToWaypoint = false;  // the next step takes a new leg
    return;
  }

  StopAgent();
  SetSpeedParameter(0.0f);
  // A patrol never finishes: actionType stays "moveToWaypoint", and clearing currentWaypoint lets
  // ChooseLeg fall through to the patrol targets after the pause.
  if (isPatrolling) {
    currentWaypoint = 0;
    waypoint = nullptr;
    movingToWaypoint = false;
    // Later assignments win: patrolDelay is replaced by 20 s for an animal, and either by the
    // random pause of a zone guard.
    delay = static_cast<float>(patrolDelay);
    if (isAnimal) {
      PlayClip(gameObject(), "Arm_cock|eat");
      delay = 20.0f;
    }
    if (permanentPatrolZoneID != 0) {
      // The next leg goes to a random point of the guarded zone.
      currentWaypoint = permanentPatrolZoneID;
      delay = static_cast<float>(SightRules::FromTo(gameObject().engine().random(), 5, 9));
    }
    return;
  }
  movingToWaypoint = false;
  // currentWaypoint is kept here, so it is still the ordered leg if the pursuit is later given up.
  if (attackPlayer) {
    actionType = "attackEnemy";
    if (a) a->SetSpeed(characterAttackSpeed);
    return;
  }
  waypoint = nullptr;
  currentWaypoint = 0;
  actionType = "idle";
}

// Walks to another character, whose id is in currentWaypoint, announces the arrival on the bus and
// then falls back to patrol, attack or idling.
void CharacterManager::MoveToCharacterStep() {
  engine::NavMeshAgent* a = agent.Get();
  if (!movingToWaypoint) {
    if (engine::GameObject* target = findCharacterByID(currentWaypoint)) {
      missingReported_.clear();
      waypoint = target;
      waypointPosition = target->transform().position();
      movingToWaypoint = true;
      ResumeAgent();
      SetAttackingParameter(false);
    } else {
      ReportMissing("character " + std::to_string(currentWaypoint));
    }
  }
  engine::GameObject* followed = waypoint.Get();
  if (!followed) return;
  const glm::vec3 there = followed->transform().position();
  // Renewed on every step because the followed character may itself be moving.
  if (a) a->SetDestination(there);
  if (!SightRules::Arrived(gameObject().transform().position(), there)) {
    SetSpeedParameter(AgentSpeed());
    return;
  }

  auto ev = std::make_shared<WaypointEvent>();
  ev->status = WaypointEvent::Status::Reached;
  // A waypoint id of 0 matches no guarded zone, as OnWaypointLeaved has by then turned away
  // characters whose zone is 0.
  ev->waypointID = 0;
  ev->characterID = enemyTypeID;
  // Only type 1 reports a friendly route; every other value is reported as an enemies route.
  if (routeType == 1) ev->friendlyRouteID = routeID;
  else ev->enemiesRouteID = routeID;
  if (EventsServer* bus = Services::EventsServer()) bus->Invoke(ev);

  StopAgent();
  SetSpeedParameter(0.0f);
  movingToWaypoint = false;
  waypoint = nullptr;
  currentWaypoint = 0;
  // The default outcome, which the branches below may replace. Patrolling takes precedence over
  // attacking, and the base animation is resumed only when neither applies.
  actionType = "idle";
  if (isPatrolling) {
    delay = static_cast<float>(patrolDelay);
    actionType = "moveToWaypoint";
  } else if (attackPlayer) {
    actionType = "attackEnemy";
    if (a) a->SetSpeed(characterAttackSpeed);
  } else if (baseAnimation != "0" && animator) {
    animator->CrossFade(baseAnimation, 0.3f);
  }
}

// Side 1 stands and shoots, and only with a ranged weapon; side 2 chases its target and strikes or
// shoots within reach. Other sides do nothing.
void CharacterManager::AttackEnemyStep() {
  if (playerSide == 1) {
    // Chooses its own target and sets "idle" when there is none, which ends this state.
    if (SightRules::IsRanged(weaponType)) RotateToTheNearestEnemy();
    return;
  }
  if (playerSide != 2) return;

  engine::GameObject* target = enemyToAttack.Get();
  // With no specific enemy set, the player is the target.
  if (!target) target = player.Get();
  if (!target) return;
  engine::NavMeshAgent* a = agent.Get();
  const bool ranged = SightRules::IsRanged(weaponType);
  const float reach = ranged ? weaponAttackDistance : attackDistance;
  const glm::vec3 there = target->transform().position();
  const float distance = glm::distance(there, gameObject().transform().position());

  if (SightRules::WithinReach(distance, reach)) {
    if (a && !a->isStopped()) a->SetStopped(true);
    SetSpeedParameter(0.0f);
    if (ranged) {
      // The turn sets isRotating, so Manager does not start another one until it is over.
      RotateToTheSpecificEnemy(target);
    } else {
      SetAttackingParameter(true);
      RotateToTheEnemy(target, false);
    }
    return;
  }
  // When the distance passes neither test, nothing changes: the agent and the attack flag stay as
  // they are.
  if (!SightRules::BeyondReach(distance, reach, attackDistanceOffset)) return;

  // A shooter may break off at any time, but a melee attacker has to finish its swing before it
  // follows.
  if (ranged) isAttacking = false;
  else if (isAttacking) return;  // a swing still running
  ResumeAgent();
  SetAttackingParameter(false);
  if (a) a->SetDestination(there);
  SetSpeedParameter(AgentSpeed());
  // The target has got too far away and is forgotten. A zone guard also gets its patrol fields set
  // again, with currentWaypoint cleared because it would take priority over patrolWaypoint in
  // ChooseLeg.
  if (distance > pursuitDistance) {
    enemyToAttack = nullptr;
    if (permanentPatrolZoneID != 0) {
      isPatrolling = true;
      currentWaypoint = 0;
      patrolWaypoint = permanentPatrolZoneID;
    }
    actionType = "moveToWaypoint";
  }
}
