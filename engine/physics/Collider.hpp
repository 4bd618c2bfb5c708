#pragma once
// A collision shape on a scene object, in the object's local space (its world transform,
// scale included, places it). Base of BoxCollider, SphereCollider, CapsuleCollider and
// MeshCollider.
//
//   isTrigger          overlap only: reports trigger enter/exit, blocks nothing. Switchable at
//                      run time; the physics system picks the change up before the next step.
//   enabled            the component's switch; a disabled collider (or one on an inactive
//                      object) is out of the physics world.
//   navigationStatic   a static collider whose triangles are walkable or obstacle geometry for
//                      the navigation mesh (read when a scene's navmesh is built).
//
// AppendWorldTriangles gives the shape as world-space triangles: every three entries of
// `indices` (offsets into `vertices`, counting from the size `vertices` had on entry) are one
// triangle, wound counter-clockwise seen from outside (cross(b - a, c - a) points out), so an
// upward face has a normal with positive y. Curved shapes come as a coarse polyhedron.
//
// Limits: sizes and centres (kMaxLength, 1e4 m, FieldLimit.hpp) as each collider's fields
// state. Content beyond them (NaN and infinity included) fails its load naming the file, the
// object and the field. A shape set from code beyond them, or scaled beyond them by its object,
// is refused by the physics world with one warning: a new collider stays out of the world, a
// changed one keeps its last shape, until the shape changes again.
//
// In the world: an enabled collider on an active object gets a body at the next step or query
// (PhysicsSystem). Static without a Rigidbody; the first enabled collider on an object with an
// enabled Rigidbody is that body's (dynamic, or kinematic when the Rigidbody is); any other
// collider on or below a Rigidbody's object is kinematic and follows its transform. The
// colliders of one Rigidbody (on its object and below it) never meet each other.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Bounds.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/FieldLimit.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace engine {

class Collider : public Component {
 public:
  bool isTrigger = false;
  bool navigationStatic = false;

  // Appends the shape's world-space triangles (see above); appends nothing for an empty shape.
  virtual void AppendWorldTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const = 0;

  // The world box around the shape where its transform is now.
  Bounds bounds() const;
  // The body in the engine's physics world; null while the collider is out of it (disabled,
  // refused, or not yet taken: it is taken at the next step or query).
  BodyId body() const { return body_; }

  // The shape in the object's frame, scaled by `scale` (the object's lossy scale).
  virtual ShapeDef Shape(const glm::vec3& scale) const = 0;

 protected:
  Collider() = default;
  void OnEnable() override;
  void OnDisable() override;
  // Appends `local` triangles (indices into `local`) placed by this object's world matrix,
  // keeping the outward winding under a mirroring scale.
  void AppendTransformed(const std::vector<glm::vec3>& local, const std::vector<int>& localIndices,
                         std::vector<glm::vec3>& vertices, std::vector<int>& indices) const;

 private:
  friend class PhysicsSystem;
  BodyId body_;
  int slot_ = -1;  // the physics system's record, -1 when none
};

}  // namespace engine
