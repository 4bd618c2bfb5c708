#pragma once
// Agents walking a NavMesh, on Detour's crowd: one crowd per navmesh, handle-based, usable
// without the scene graph. The crowd owns the agents' positions; Update(dt) moves them.
//
//   NavCrowd crowd(*mesh);
//   AgentId a = crowd.Add({.position = start});          // off the mesh: valid id, not placed
//   crowd.SetDestination(a, goal);
//   crowd.Update(dt);  crowd.position(a);
//
// Ids are {slot, generation}; a query on an invalid or removed id returns the neutral value
// (zero vector, 0, false). Every call is on the main thread.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/nav/AgentId.hpp"

class dtCrowd;

namespace engine {

class NavMesh;

// Mirrors the path a request produced.
enum class PathStatus : std::uint8_t {
  Complete,  // the path reaches the destination (also before any request)
  Partial,   // the path ends at the reachable point nearest the destination
  Invalid,   // no path: the search failed, or the destination had no polygon in its box
};

// Creation of one agent. Lengths in metres, times in seconds.
struct AgentDef {
  glm::vec3 position{0.0f};     // where to place it; snapped to the mesh within the placement box
  float radius = 0.5f;          // [Limit: 0 <= value <= NavCrowd::kMaxAgentRadius]
  float height = 2.0f;          // [Limit: > 0]
  float speed = 3.5f;           // top speed, m/s [Limit: >= 0]
  float acceleration = 8.0f;    // m/s^2 [Limit: >= 0]
  float stoppingDistance = 0.0f;  // arrival within this remaining distance [Limit: >= 0]
};

class NavCrowd {
 public:
  // A raid puts some 160 characters in one scene; a full crowd refuses further agents (logged).
  static constexpr int kDefaultMaxAgents = 256;
  static constexpr float kMaxAgentRadius = 1.0f;
  // Placement: an agent is put on the nearest polygon within this box around the position
  // asked for (half sizes: 2 m each way across, 1.5 m up and down; Detour's box for the
  // largest radius above). Beyond it the agent is not placed.
  static constexpr glm::vec3 kPlacementHalfExtents{2.0f * kMaxAgentRadius, 1.5f * kMaxAgentRadius, 2.0f * kMaxAgentRadius};
  // Arrival without a stopping distance: the path's end is reached within this much.
  static constexpr float kArrivalTolerance = 0.05f;

  // The mesh must outlive the crowd. maxAgents [Limit: >= 1].
  explicit NavCrowd(NavMesh& mesh, int maxAgents = kDefaultMaxAgents);
  ~NavCrowd();
  NavCrowd(const NavCrowd&) = delete;
  NavCrowd& operator=(const NavCrowd&) = delete;

  // A new agent. Invalid only when maxAgents agents exist. An agent whose position has no
  // polygon within the placement box gets a valid id but stays off the mesh (isOnMesh false):
  // it neither moves nor paths until a Warp places it.
  AgentId Add(const AgentDef& def);
  void Remove(AgentId id);
  bool IsValid(AgentId id) const;
  bool isOnMesh(AgentId id) const;

  // Asks for a path. The destination goes to the nearest polygon within
  // NavMesh::kDestinationHalfExtents; with none there, the agent's path is dropped, its status
  // is Invalid and the call returns false (also for an agent off the mesh). Asking again for
  // the destination it already heads for, or while a request is pending, does not restart
  // the search: a pending one takes the newest destination when it completes, a path in hand
  // has its end moved along the surface when it can.
  bool SetDestination(AgentId id, const glm::vec3& destination);
  // Drops the path; the agent slows to a halt.
  void ResetPath(AgentId id);
  // Stopped: top speed 0 and velocity zeroed at once; the path is kept. Resumed: top speed back.
  void SetStopped(AgentId id, bool stopped);
  void SetSpeed(AgentId id, float speed);                 // [Limit: >= 0]
  void SetStoppingDistance(AgentId id, float distance);   // [Limit: >= 0]
  // Teleports: the agent leaves the crowd and is added again at `position` (snapped within the
  // placement box), and a destination it was heading for is asked for again. False, with the
  // agent left as it was, when no polygon is in the box.
  bool Warp(AgentId id, const glm::vec3& position);

  // Advances every agent by dt seconds; dt <= 0 changes nothing.
  void Update(float dt);

  glm::vec3 position(AgentId id) const;
  glm::vec3 velocity(AgentId id) const;
  glm::vec3 destination(AgentId id) const;  // as snapped to the mesh
  // Along the path to its end; 0 without a path or once its end is reached; +infinity while
  // the path is pending and none is held yet.
  float remainingDistance(AgentId id) const;
  bool pathPending(AgentId id) const;
  // A path is held and its end not yet reached: a stopped agent keeps it, and so does one
  // whose path is being searched again while it walks the old one.
  bool hasPath(AgentId id) const;
  PathStatus pathStatus(AgentId id) const;
  bool isStopped(AgentId id) const;
  float speed(AgentId id) const;
  float stoppingDistance(AgentId id) const;
  int agentCount() const { return live_; }

 private:
  struct Slot;
  Slot* Find(AgentId id);
  const Slot* Find(AgentId id) const;
  bool Place(Slot& slot, const glm::vec3& position);
  void ApplyParams(Slot& slot);
  bool Request(Slot& slot, const glm::vec3& destination);
  float PathLength(const Slot& slot) const;
  void CheckArrival(Slot& slot);

  NavMesh& mesh_;
  dtCrowd* crowd_ = nullptr;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
  int live_ = 0;
  int maxAgents_;
};

}  // namespace engine

// Notes
// Detour's crowd reuses its agent indices; the slot behind an AgentId keeps the crowd index
// (or none while the agent is off the mesh), so an id survives a Warp and never names a
// later agent. Arrival is not a state: an agent whose remaining distance falls within its
// stopping distance (kArrivalTolerance when that is 0) has its move target dropped and its
// velocity zeroed, so hasPath turns false, remainingDistance reads 0 and it stays put.
// Stopping never drops the move target (hasPath stays true); it only takes the speed away.
