#pragma once
// Ray and line casts against the engine's colliders, where their transforms are now (moves are
// pushed to the physics world before each cast).
//
//   origin, start, end   world metres
//   direction            any length but zero (it is normalised); zero or not finite: no hit
//   maxDistance          metres along the ray; not above 0: no hit (a zero-length cast hits
//                        nothing); above kMaxRayDistance (1e4 m), infinity included: 1e4 m
//   layerMask            the layers the cast sees (LayerMask::GetMask, LayerMask::DefaultLayers)
//   triggers             Collide: trigger colliders are hit like solid ones; Ignore: passed
//
// A ray that starts inside a collider does not hit that collider.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace engine {

class Collider;
class Engine;
class GameObject;
class Rigidbody;
class Transform;

inline constexpr std::uint32_t AllLayers = kAllLayers;

struct RaycastHit {
  glm::vec3 point{0.0f};   // world metres
  glm::vec3 normal{0.0f};  // unit, the surface's at the point
  float distance = 0.0f;   // metres from the origin
  Handle<Collider> collider;

  // The collider's object and transform; null once it is destroyed.
  GameObject* gameObject() const;
  Transform* transform() const;
};

class Physics {
 public:
  // The nearest hit; false (out untouched) when nothing is hit.
  static bool Raycast(Engine& engine, const glm::vec3& origin, const glm::vec3& direction, RaycastHit& out,
                      float maxDistance = kMaxRayDistance, std::uint32_t layerMask = AllLayers,
                      QueryTriggers triggers = QueryTriggers::Collide);
  static bool Raycast(Engine& engine, const glm::vec3& origin, const glm::vec3& direction,
                      float maxDistance = kMaxRayDistance, std::uint32_t layerMask = AllLayers,
                      QueryTriggers triggers = QueryTriggers::Collide);
  // Every collider the ray crosses, once each, nearest first.
  static std::vector<RaycastHit> RaycastAll(Engine& engine, const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance = kMaxRayDistance, std::uint32_t layerMask = AllLayers,
                                            QueryTriggers triggers = QueryTriggers::Collide);
  // A cast from `start` to `end`: true when something lies between (the nearest in `out`);
  // start equal to end hits nothing.
  static bool Linecast(Engine& engine, const glm::vec3& start, const glm::vec3& end, RaycastHit* out = nullptr,
                       std::uint32_t layerMask = AllLayers, QueryTriggers triggers = QueryTriggers::Collide);
};

}  // namespace engine
