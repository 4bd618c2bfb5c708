#pragma once
// An object that walks its scene's navmesh. While enabled (and its object active) it is an
// agent of the scene's crowd, placed where the object stands; disabled, it leaves the crowd
// and its path is dropped. The crowd moves the object and turns it toward its motion at
// angularSpeed; code that writes the transform teleports it (as Warp does). A Rigidbody on the
// object follows the agent (NavSystem.hpp says how): a kinematic one travels the crowd's moves,
// pushing what is in the way, and jumps with a Warp (Transform::Teleport).
//
// Arrival is not a state: !pathPending() && remainingDistance() <= stoppingDistance().
// Stopping keeps the path (hasPath() stays true); resuming walks on along it.
#include <glm/vec3.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/FieldLimit.hpp"
#include "engine/core/Object.hpp"
#include "engine/nav/AgentId.hpp"
#include "engine/nav/NavCrowd.hpp"

namespace engine {

class NavMeshAgent : public Component {
 public:
  static constexpr FieldLimit kRadiusLimit = FieldLimit::Within(0.0f, NavCrowd::kMaxAgentRadius);
  static constexpr FieldLimit kHeightLimit = FieldLimit::AboveUpTo(0.0f, kMaxLength);
  static constexpr FieldLimit kSpeedLimit = FieldLimit::Within(0.0f, kMaxSpeed);
  static constexpr FieldLimit kStoppingDistanceLimit = FieldLimit::Length();

  // Settings from content: a value out of its limit (NaN and infinity included) fails the
  // load naming the file, the object and the field. Lengths in metres.
  float radius = 0.5f;          // [Limit: 0 <= value <= NavCrowd::kMaxAgentRadius]; from code, the crowd clamps it
  float height = 2.0f;          // [Limit: 0 < value <= kMaxLength]
  float acceleration = 8.0f;    // m/s^2 [Limit: >= 0, finite]
  float angularSpeed = 120.0f;  // turning toward the motion, degrees per second [Limit: >= 0, finite]
  bool updateRotation = true;   // whether the agent turns its object

  // From code, a value beyond its limit is clamped into it with one warning (NaN counts as 0).
  float speed() const { return speed_; }
  void SetSpeed(float metresPerSecond);  // [Limit: 0 <= value <= kMaxSpeed (100 m/s)]
  bool isStopped() const { return stopped_; }
  void SetStopped(bool stopped);
  float stoppingDistance() const { return stoppingDistance_; }
  void SetStoppingDistance(float metres);  // [Limit: 0 <= value <= kMaxLength]

  // See NavCrowd::SetDestination: false (and no path) when the destination has no polygon
  // within NavMesh::kDestinationHalfExtents or the agent is not on a navmesh. Asking for the
  // same destination again, every frame if need be, does not restart the path.
  bool SetDestination(const glm::vec3& destination);
  // The destination asked for last, as snapped to the mesh.
  glm::vec3 destination() const;
  void ResetPath();
  // Teleports the agent and its object; the destination it was heading for is asked for
  // again. False (logged) when no polygon is within NavCrowd::kPlacementHalfExtents of it or
  // the agent is in no crowd: the object is not moved.
  bool Warp(const glm::vec3& position);

  glm::vec3 velocity() const;
  float remainingDistance() const;
  bool pathPending() const;
  bool hasPath() const;
  PathStatus pathStatus() const;
  // Placed on a navmesh (false while disabled, or off the mesh beyond the placement box).
  bool isOnNavMesh() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavSystem;
  // The crowd this agent walks in; null while it is in none.
  NavCrowd* Crowd() const;
  float speed_ = 3.5f;
  float stoppingDistance_ = 0.0f;
  bool stopped_ = false;
  // Set by the NavSystem while the agent is in a crowd.
  ObjectId sceneId_;
  AgentId agentId_;
  glm::vec3 written_{0.0f};  // the position the crowd last gave the transform
  std::uint64_t noted_ = 0;  // Transform::Now() when it did
};

}  // namespace engine
