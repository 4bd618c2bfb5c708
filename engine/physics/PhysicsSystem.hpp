#pragma once
// The engine's physics: one PhysicsWorld whose bodies are the enabled colliders of the loaded
// scenes. Before each fixed step (and before a query) it pushes what moved: a collider whose
// transform changed since it was last pushed (Transform::worldChangeStamp) goes there, whoever
// moved it. A kinematic body travels the move through the step (PhysicsWorld::MoveKinematic:
// it pushes dynamic bodies at the speed of the move) unless the transform jumped since
// (Transform::Teleport, a new parent: worldTeleportStamp); a new or re-enabled collider starts
// where its object stands, and any other body is teleported. After the step it writes the
// poses of dynamic bodies back to their transforms, then (AfterFixed) delivers the step's events:
//
//   OnTriggerEnter(other) / OnTriggerExit(other) to every enabled component of both objects
//   of a trigger pair; OnCollisionEnter(collision) the same for a contact pair, each side
//   seeing the other as `collision.collider` and the normals pointing towards itself.
//   A receiver (object or component) destroyed or disabled earlier in the batch is skipped,
//   and so is an event whose other side is gone.
//
// Ends of a trigger pair:
//   - a side disabled (the collider's switch, or its object deactivated) or its trigger
//     switch turned off: TriggerExit at the next delivery, to the side that is still active,
//     and to the disabled collider's own object if that stays active;
//   - a side destroyed: no TriggerExit for anyone (there is no collider left to name); the
//     survivor's Handle to it reads null from the moment of the destroy request.
//   A collider enabled again starts with a fresh TriggerEnter.
//
// Picked up before the next step: isTrigger, the object's layer, shape fields, the Rigidbody
// fields. Picked up before the next step or query: moves, new and re-enabled colliders.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/System.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace engine {

class Collider;
class Engine;
class Rigidbody;

class PhysicsSystem : public System {
 public:
  // The engine's physics system, added on first use to an engine made without it.
  static PhysicsSystem& Of(Engine& engine);

  PhysicsWorld& world() { return world_; }
  // The collider whose body this is; null for a stale id or a collider being destroyed.
  Collider* ColliderOf(BodyId body) const;
  // The collider a body's user data names (events, hits); null once it is being destroyed.
  static Collider* ColliderFromUserData(std::uint64_t userData);
  // Pushes new colliders and moved transforms to the world (queries call it first).
  void SyncMoved();

  void FixedStep(float step) override;
  void AfterFixed() override;
  void Destroyed(std::span<const ObjectId> ids) override;

  // From the components' enable and disable calls.
  void Attach(Collider& c);
  void Detach(Collider& c);
  void Attach(Rigidbody& rb);
  void Detach(Rigidbody& rb);
  // Applies pending body types now (a Rigidbody call needs its body as it should be).
  void ApplyTypes();

  // Event counts since the system was made (benchmarks and tests).
  std::uint64_t eventsDelivered() const { return delivered_; }

 private:
  struct Record {
    Collider* collider;
    ObjectId id;
    BodyId body;  // the collider's, kept here for when the collider is gone
    std::uint64_t noted = 0;  // Transform::Now() when last pushed
    glm::vec3 scale{1.0f};
    ShapeDef shape;
    BodyType type = BodyType::Static;
    std::uint64_t group = 0;  // the Rigidbody it belongs to: one body's colliders never meet
    bool trigger = false;
    int layer = 0;
    bool refused = false;  // its shape was refused: logged once, tried again when it changes
  };
  void Create(Record& r);
  void SyncFields(Record& r);
  void SetShape(Record& r, ShapeDef shape);
  BodyType DesiredType(const Collider& c) const;
  std::uint64_t GroupOf(const Collider& c) const;
  void WriteBack();
  void Deliver(const PhysicsEvent& e);

  PhysicsWorld world_;
  std::vector<Record> records_;
  std::vector<Rigidbody*> bodies_;
  std::uint64_t lastNow_ = ~0ull;
  bool dirty_ = true;       // something for the next sync regardless of moves
  bool typesDirty_ = false;  // a Rigidbody came, went or switched
  std::uint64_t delivered_ = 0;
};

}  // namespace engine
