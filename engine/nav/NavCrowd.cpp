/*
 * Moves agents over a navmesh through Detour's crowd, with a slot per agent that outlasts the
 * crowd's own index. A destination is snapped to the mesh, then queued behind a running search,
 * reached by sliding the end of the path in hand, or given to the crowd as a new search. Update
 * steps the crowd first, then reads each placed agent's target state back into its slot, sends off
 * a queued destination or tests for arrival. Search results and arrivals therefore show in a slot
 * only after an Update.
 */
#include "engine/nav/NavCrowd.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>
#include <glm/geometric.hpp>

#include "engine/nav/NavMesh.hpp"

namespace engine {

struct NavCrowd::Slot {
  std::uint32_t generation = 1;
  bool used = false;
  int crowdIndex = -1;  // -1: off the mesh
  AgentDef def;
  bool stopped = false;
  // The destination heading for (snapped), kept through a Warp and while arrived.
  bool hasDestination = false;
  bool arrived = false;
  glm::vec3 destination{0.0f};
  // A destination asked for while a search was pending, applied when it completes.
  bool queued = false;
  glm::vec3 queuedDestination{0.0f};
  // A corridor to the destination is held; a new search or a replan keeps walking it.
  bool holdsPath = false;
  // Set by Update once a search settles; while one is pending it still tells of the previous
  // outcome.
  PathStatus status = PathStatus::Complete;
};

namespace {

bool Pending(unsigned char state) {
  return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

glm::vec3 ToVec(const float* v) { return {v[0], v[1], v[2]}; }

// Compares squared lengths: points 0.008 apart give 0.000064 and match, points 0.02 apart give
// 0.0004 and do not.
bool Near(const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 d = a - b;
  return glm::dot(d, d) <= 1e-4f;  // within 1 cm
}

}  // namespace

// The crowd is made for kMaxAgentRadius, which is why ApplyParams clamps to the same constant. A
// constructor that throws runs no destructor, so the crowd is freed by hand before the throw.
NavCrowd::NavCrowd(NavMesh& mesh, int maxAgents) : mesh_(mesh), maxAgents_(std::max(1, maxAgents)) {
  crowd_ = dtAllocCrowd();
  if (!crowd_ || !crowd_->init(maxAgents_, kMaxAgentRadius, &mesh.detourMesh())) {
    dtFreeCrowd(crowd_);
    throw std::bad_alloc();
  }
}

NavCrowd::~NavCrowd() { dtFreeCrowd(crowd_); }

// Null unless the slot is in use and the generations match, so an old id stays dead after its slot
// is taken again. The pointer goes into slots_ and does not survive an Add that grows it.
NavCrowd::Slot* NavCrowd::Find(AgentId id) {
  if (!id.IsValid() || id.index >= slots_.size()) return nullptr;
  Slot& s = slots_[id.index];
  return s.used && s.generation == id.generation ? &s : nullptr;
}
const NavCrowd::Slot* NavCrowd::Find(AgentId id) const { return const_cast<NavCrowd*>(this)->Find(id); }

bool NavCrowd::IsValid(AgentId id) const { return Find(id) != nullptr; }
bool NavCrowd::isOnMesh(AgentId id) const {
  const Slot* s = Find(id);
  return s && s->crowdIndex >= 0;
}

void NavCrowd::ApplyParams(Slot& slot) {
  if (slot.crowdIndex < 0) return;
  dtCrowdAgentParams p{};
  p.radius = std::clamp(slot.def.radius, 0.0f, kMaxAgentRadius);
  p.height = slot.def.height > 0.0f ? slot.def.height : 2.0f;
  p.maxAcceleration = std::max(0.0f, slot.def.acceleration);
  p.maxSpeed = slot.stopped ? 0.0f : std::max(0.0f, slot.def.speed);
  // The floor of 0.1 keeps both ranges above zero: radius 0.5 gives 6 m and 15 m, radius 0 gives
  // 1.2 m and 3 m.
  p.collisionQueryRange = std::max(p.radius, 0.1f) * 12.0f;
  p.pathOptimizationRange = std::max(p.radius, 0.1f) * 30.0f;
  p.separationWeight = 2.0f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OBSTACLE_AVOIDANCE |
                  DT_CROWD_SEPARATION;
  p.obstacleAvoidanceType = 0;
  p.queryFilterType = 0;
  p.userData = nullptr;
  crowd_->updateAgentParameters(slot.crowdIndex, &p);
}

// The parameters here only get the agent into the crowd; ApplyParams then puts the slot's own over
// them. It needs crowdIndex set first, since it returns early on -1.
bool NavCrowd::Place(Slot& slot, const glm::vec3& position) {
  glm::vec3 onMesh;
  if (!mesh_.FindNearest(position, kPlacementHalfExtents, onMesh)) return false;
  dtCrowdAgentParams p{};
  p.radius = 0.5f;
  p.height = 2.0f;
  p.collisionQueryRange = 6.0f;
  p.pathOptimizationRange = 15.0f;
  const int index = crowd_->addAgent(&onMesh.x, &p);
  if (index < 0) return false;
  slot.crowdIndex = index;
  slot.def.position = onMesh;
  ApplyParams(slot);
  return true;
}

// Agents off the mesh count towards maxAgents_ too, so the crowd has room when a Warp places them
// later. If Place fails, the slot keeps the position asked for.
AgentId NavCrowd::Add(const AgentDef& def) {
  if (live_ >= maxAgents_) return {};
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& slot = slots_[index];
  const std::uint32_t generation = slot.generation;
  // Clears what the last holder left but carries the generation over; back at 1, an old id could
  // match the new agent.
  slot = Slot{};
  slot.generation = generation;
  slot.used = true;
  slot.def = def;
  ++live_;
  Place(slot, def.position);
  return {index, generation};
}

void NavCrowd::Remove(AgentId id) {
  Slot* s = Find(id);
  if (!s) return;
  if (s->crowdIndex >= 0) crowd_->removeAgent(s->crowdIndex);
  s->used = false;
  s->crowdIndex = -1;
  // Zero is skipped when the counter wraps: 0xffffffff goes to 1.
  if (++s->generation == 0) s->generation = 1;
  free_.push_back(id.index);
  --live_;
}

// Expects an agent in the crowd and a destination already snapped. True means the destination was
// queued, taken by the present path or handed to a search, not that a path to it exists yet.
bool NavCrowd::Request(Slot& slot, const glm::vec3& destination) {
  const dtCrowdAgent* ag = crowd_->getAgent(slot.crowdIndex);
  if (Pending(ag->targetState)) {
    // A new search now would throw the pending one away; a target that moves every frame
    // would then never get a path.
    if (!Near(ToVec(ag->targetPos), destination)) {
      slot.queued = true;
      slot.queuedDestination = destination;
    } else {
      // The pending search already goes here, so an older queued destination must not replace it
      // afterwards.
      slot.queued = false;
    }
    return true;
  }
  if (ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
    if (Near(ToVec(ag->targetPos), destination)) return true;
    // Slide the path's end along the surface to the new destination; when it gets there the
    // path is still good and nothing is searched.
    // When it cannot, the search below replaces the corridor anyway.
    dtCrowdAgent* edit = crowd_->getEditableAgent(slot.crowdIndex);
    dtPathCorridor& moved = edit->corridor;
    if (moved.moveTargetPosition(&destination.x, &mesh_.query(), &mesh_.filter()) && Near(ToVec(moved.getTarget()), destination)) {
      // The agent's target has to follow the corridor's end, because the Near tests above and
      // CheckArrival read targetPos.
      dtVcopy(edit->targetPos, moved.getTarget());
      edit->targetRef = moved.getLastPoly();
      return true;
    }
  }
  // The crowd wants a polygon reference, which FindNearest does not return, so the lookup is made
  // again here.
  dtPolyRef ref = 0;
  float snapped[3];
  const glm::vec3 box = NavMesh::kDestinationHalfExtents;
  if (dtStatusFailed(mesh_.query().findNearestPoly(&destination.x, &box.x, &mesh_.filter(), &ref, snapped)) || ref == 0)
    return false;
  return crowd_->requestMoveTarget(slot.crowdIndex, ref, snapped);
}

bool NavCrowd::SetDestination(AgentId id, const glm::vec3& destination) {
  Slot* s = Find(id);
  if (!s || s->crowdIndex < 0) return false;
  glm::vec3 snapped;
  if (!mesh_.FindNearest(destination, NavMesh::kDestinationHalfExtents, snapped)) {
    crowd_->resetMoveTarget(s->crowdIndex);
    s->hasDestination = false;
    s->arrived = false;
    s->queued = false;
    s->holdsPath = false;
    s->status = PathStatus::Invalid;
    return false;
  }
  // Already there: asking again for the same place does not start the agent over.
  if (s->hasDestination && s->arrived && Near(s->destination, snapped)) return true;
  s->arrived = false;
  s->hasDestination = true;
  s->destination = snapped;
  if (!Request(*s, snapped)) {
    s->hasDestination = false;
    s->status = PathStatus::Invalid;
    return false;
  }
  return true;
}

void NavCrowd::ResetPath(AgentId id) {
  Slot* s = Find(id);
  if (!s) return;
  s->hasDestination = false;
  s->arrived = false;
  // Left set, it would make the next Update send the destination off and start the agent again.
  s->queued = false;
  s->holdsPath = false;
  if (s->crowdIndex >= 0) crowd_->resetMoveTarget(s->crowdIndex);
}

void NavCrowd::SetStopped(AgentId id, bool stopped) {
  Slot* s = Find(id);
  if (!s || s->stopped == stopped) return;
  s->stopped = stopped;
  ApplyParams(*s);
  if (stopped && s->crowdIndex >= 0) {
    dtCrowdAgent* ag = crowd_->getEditableAgent(s->crowdIndex);
    // Top speed 0 alone would let the agent brake at its acceleration instead of halting at once.
    dtVset(ag->vel, 0, 0, 0);
    dtVset(ag->nvel, 0, 0, 0);
    dtVset(ag->dvel, 0, 0, 0);
  }
}

void NavCrowd::SetSpeed(AgentId id, float speed) {
  Slot* s = Find(id);
  if (!s) return;
  s->def.speed = std::max(0.0f, speed);
  ApplyParams(*s);
}

// The crowd is not told: CheckArrival reads this distance from the slot.
void NavCrowd::SetStoppingDistance(AgentId id, float distance) {
  if (Slot* s = Find(id)) s->def.stoppingDistance = std::max(0.0f, distance);
}

bool NavCrowd::Warp(AgentId id, const glm::vec3& position) {
  Slot* s = Find(id);
  if (!s) return false;
  glm::vec3 onMesh;
  if (!mesh_.FindNearest(position, kPlacementHalfExtents, onMesh)) return false;
  // Read before the fields are cleared below: removal loses the crowd's target, so the goal must
  // be asked for again.
  const bool reRequest = s->hasDestination && !s->arrived;
  const glm::vec3 goal = s->queued ? s->queuedDestination : s->destination;
  if (s->crowdIndex >= 0) crowd_->removeAgent(s->crowdIndex);
  s->crowdIndex = -1;
  s->queued = false;
  s->holdsPath = false;
  if (!Place(*s, onMesh)) return false;
  if (reRequest && !Request(*s, goal)) {
    s->hasDestination = false;
    s->status = PathStatus::Invalid;
  }
  return true;
}

// Adds the straight pieces from the agent through the corners: 3 m to a corner and 4 m on to the
// end make 7. Without corners it is the direct distance to the corridor's target. The agent must
// be in the crowd.
float NavCrowd::PathLength(const Slot& slot) const {
  dtCrowdAgent* ag = crowd_->getEditableAgent(slot.crowdIndex);  // finding corners trims the corridor's front
  constexpr int kMaxCorners = 32;
  float corners[kMaxCorners * 3];
  unsigned char flags[kMaxCorners];
  dtPolyRef polys[kMaxCorners];
  const int n = ag->corridor.findCorners(corners, flags, polys, kMaxCorners, &mesh_.query(), &mesh_.filter());
  float length = 0.0f;
  const float* from = ag->npos;
  for (int i = 0; i < n; ++i) {
    length += dtVdist(from, &corners[i * 3]);
    from = &corners[i * 3];
  }
  // A path with more corners than looked at: the rest as the crow flies.
  if (n == kMaxCorners || n == 0) length += dtVdist(from, ag->corridor.getTarget());
  return length;
}

// Measures along the path so that a goal behind a wall does not count: with a stopping distance of
// 2, a goal 1 m away but 10 m by path keeps the agent walking.
void NavCrowd::CheckArrival(Slot& slot) {
  const dtCrowdAgent* ag = crowd_->getAgent(slot.crowdIndex);
  if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) return;
  const float within = slot.def.stoppingDistance > 0.0f ? slot.def.stoppingDistance : kArrivalTolerance;
  // No path is shorter than the straight line: most agents are decided without walking theirs.
  if (dtVdist(ag->npos, ag->targetPos) > within || PathLength(slot) > within) return;
  crowd_->resetMoveTarget(slot.crowdIndex);
  dtCrowdAgent* edit = crowd_->getEditableAgent(slot.crowdIndex);
  dtVset(edit->vel, 0, 0, 0);
  dtVset(edit->nvel, 0, 0, 0);
  dtVset(edit->dvel, 0, 0, 0);
  slot.arrived = true;
  slot.holdsPath = false;
}

void NavCrowd::Update(float dt) {
  // Written as a negation so that a NaN step is refused too.
  if (!(dt > 0.0f)) return;
  crowd_->update(dt, nullptr);
  for (Slot& s : slots_) {
    if (!s.used || s.crowdIndex < 0) continue;
    const dtCrowdAgent* ag = crowd_->getAgent(s.crowdIndex);
    // A pending state matches neither branch, so status and holdsPath keep their values while a
    // replan runs.
    if (ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
      s.status = ag->partial ? PathStatus::Partial : PathStatus::Complete;
      s.holdsPath = true;
    } else if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED) {
      s.status = PathStatus::Invalid;
      s.holdsPath = false;
    }
    if (s.queued && !Pending(ag->targetState)) {
      s.queued = false;
      s.destination = s.queuedDestination;
      if (!Request(s, s.queuedDestination)) {
        s.hasDestination = false;
        s.status = PathStatus::Invalid;
      }
      // Request may have changed the target, so arrival is left to the next Update.
      continue;
    }
    if (s.hasDestination && !s.arrived) CheckArrival(s);
  }
}

glm::vec3 NavCrowd::position(AgentId id) const {
  const Slot* s = Find(id);
  if (!s) return glm::vec3(0.0f);
  if (s->crowdIndex < 0) return s->def.position;
  return ToVec(crowd_->getAgent(s->crowdIndex)->npos);
}

glm::vec3 NavCrowd::velocity(AgentId id) const {
  const Slot* s = Find(id);
  if (!s || s->crowdIndex < 0) return glm::vec3(0.0f);
  return ToVec(crowd_->getAgent(s->crowdIndex)->vel);
}

glm::vec3 NavCrowd::destination(AgentId id) const {
  const Slot* s = Find(id);
  if (!s) return glm::vec3(0.0f);
  return s->queued ? s->queuedDestination : s->destination;
}

// Infinity during a first search keeps a test such as "remaining <= stopping distance" from taking
// an agent that has yet to set off for one that has arrived.
float NavCrowd::remainingDistance(AgentId id) const {
  const Slot* s = Find(id);
  if (!s || s->crowdIndex < 0 || !s->hasDestination || s->arrived) return 0.0f;
  const dtCrowdAgent* ag = crowd_->getAgent(s->crowdIndex);
  if (ag->targetState == DT_CROWDAGENT_TARGET_VALID || (Pending(ag->targetState) && s->holdsPath)) return PathLength(*s);
  if (Pending(ag->targetState)) return std::numeric_limits<float>::infinity();
  return 0.0f;
}

bool NavCrowd::pathPending(AgentId id) const {
  const Slot* s = Find(id);
  if (!s || s->crowdIndex < 0) return false;
  return s->queued || Pending(crowd_->getAgent(s->crowdIndex)->targetState);
}

// Tests the same states in which remainingDistance measures a path, so the two agree.
bool NavCrowd::hasPath(AgentId id) const {
  const Slot* s = Find(id);
  if (!s || s->crowdIndex < 0 || !s->hasDestination || s->arrived) return false;
  const unsigned char state = crowd_->getAgent(s->crowdIndex)->targetState;
  return state == DT_CROWDAGENT_TARGET_VALID || (Pending(state) && s->holdsPath);
}

PathStatus NavCrowd::pathStatus(AgentId id) const {
  const Slot* s = Find(id);
  return s ? s->status : PathStatus::Invalid;
}

bool NavCrowd::isStopped(AgentId id) const {
  const Slot* s = Find(id);
  return s && s->stopped;
}
float NavCrowd::speed(AgentId id) const {
  const Slot* s = Find(id);
  return s ? s->def.speed : 0.0f;
}
float NavCrowd::stoppingDistance(AgentId id) const {
  const Slot* s = Find(id);
  return s ? s->def.stoppingDistance : 0.0f;
}

}  // namespace engine
