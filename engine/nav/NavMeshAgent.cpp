/*
 * Keeps an agent's settings in the component and forwards its movement requests to the crowd that
 * simulates it. Enabling registers the agent with the NavSystem, which fills in sceneId_ and
 * agentId_; later calls look the crowd up afresh through Crowd(), so no crowd pointer is held
 * across a navmesh rebuild. Without a crowd, setters still store their value and queries answer
 * with a neutral one.
 */
#include "engine/nav/NavMeshAgent.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/nav/NavSystem.hpp"

namespace engine {
void NavMeshAgent::OnEnable() {
  if (NavSystem* s = gameObject().engine().FindSystem<NavSystem>()) s->Attach(*this);
  else Log::Error("NavMeshAgent on '" + gameObject().name() + "': the engine has no navigation system");
}

void NavMeshAgent::OnDisable() {
  // Detach finds the crowd through agentId_, so the id is cleared after it.
  if (NavSystem* s = gameObject().engine().FindSystem<NavSystem>()) s->Detach(*this);
  agentId_ = {};
}

// Null when the engine has no NavSystem, when agentId_ is invalid or when the agent's scene has no
// navmesh, so callers test it first.
NavCrowd* NavMeshAgent::Crowd() const {
  NavSystem* s = gameObject().engine().FindSystem<NavSystem>();
  return s ? s->CrowdOf(*this) : nullptr;
}

namespace {

// The value within `limit`; a value beyond it is clamped with one warning naming `field`.
float Limited(const NavMeshAgent& agent, const char* field, float value, const FieldLimit& limit) {
  if (limit.Admits(value)) return value;
  const float clamped = limit.Clamp(value);
  Log::Warning("NavMeshAgent on '" + agent.gameObject().name() + "': " + field + " " + std::to_string(value) +
               " outside its limit " + limit.Text() + ", set to " + std::to_string(clamped));
  return clamped;
}

}  // namespace

void NavMeshAgent::SetSpeed(float metresPerSecond) {
  // Stored before the crowd is looked up, so a speed set while disabled is picked up by
  // NavSystem::Place on enabling. With the limit of 100 m/s, 150 is stored as 100.
  speed_ = Limited(*this, "speed", metresPerSecond, kSpeedLimit);
  NavCrowd* crowd = Crowd();
  if (crowd) crowd->SetSpeed(agentId_, speed_);
}

void NavMeshAgent::SetStopped(bool stopped) {
  stopped_ = stopped;
  NavCrowd* crowd = Crowd();
  if (crowd) crowd->SetStopped(agentId_, stopped);
}

void NavMeshAgent::SetStoppingDistance(float metres) {
  stoppingDistance_ = Limited(*this, "stoppingDistance", metres, kStoppingDistanceLimit);
  NavCrowd* crowd = Crowd();
  if (crowd) crowd->SetStoppingDistance(agentId_, stoppingDistance_);
}

bool NavMeshAgent::SetDestination(const glm::vec3& destination) {
  NavCrowd* crowd = Crowd();
  return crowd && crowd->SetDestination(agentId_, destination);
}

glm::vec3 NavMeshAgent::destination() const {
  NavCrowd* crowd = Crowd();
  return crowd ? crowd->destination(agentId_) : glm::vec3(0.0f);
}

void NavMeshAgent::ResetPath() {
  NavCrowd* crowd = Crowd();
  if (crowd) crowd->ResetPath(agentId_);
}

bool NavMeshAgent::Warp(const glm::vec3& position) {
  NavCrowd* crowd = Crowd();
  if (!crowd) {
    Log::Warning("NavMeshAgent on '" + gameObject().name() + "': warp refused, the agent is in no crowd (disabled, or its scene has no navmesh)");
    return false;
  }
  if (!crowd->Warp(agentId_, position)) {
    Log::Warning("NavMeshAgent on '" + gameObject().name() + "': warp refused, no navmesh within the placement box of the target");
    return false;
  }
  // The crowd may have snapped the target to the mesh, so its own position goes to the transform.
  // Recording written_ and, after the move, noted_ keeps NavSystem::AfterUpdate from taking this
  // teleport for one made by other code.
  written_ = crowd->position(agentId_);
  transform().Teleport(written_);
  noted_ = Transform::Now();
  return true;
}

glm::vec3 NavMeshAgent::velocity() const {
  NavCrowd* crowd = Crowd();
  return crowd ? crowd->velocity(agentId_) : glm::vec3(0.0f);
}

float NavMeshAgent::remainingDistance() const {
  NavCrowd* crowd = Crowd();
  return crowd ? crowd->remainingDistance(agentId_) : 0.0f;
}

bool NavMeshAgent::pathPending() const {
  NavCrowd* crowd = Crowd();
  return crowd && crowd->pathPending(agentId_);
}

bool NavMeshAgent::hasPath() const {
  NavCrowd* crowd = Crowd();
  return crowd && crowd->hasPath(agentId_);
}

PathStatus NavMeshAgent::pathStatus() const {
  NavCrowd* crowd = Crowd();
  return crowd ? crowd->pathStatus(agentId_) : PathStatus::Invalid;
}

bool NavMeshAgent::isOnNavMesh() const {
  NavCrowd* crowd = Crowd();
  return crowd && crowd->isOnMesh(agentId_);
}

}  // namespace engine
