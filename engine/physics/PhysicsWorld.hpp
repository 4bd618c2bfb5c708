#pragma once
// A rigid-body world on Bullet, known by handles and testable without the scene graph: bodies
// are made from definition structs and named by BodyId ({index, generation}); each carries its
// owner's id as user data, never a pointer. Step advances it by one fixed step and buffers the
// trigger and contact events of that step, read after it through events().
//
//   PhysicsWorld world;
//   BodyId floor = world.CreateBody(BodyDef{.shape = ShapeDef::Box({10, 0.5f, 10})});
//   world.Step(0.02f);
//   for (const PhysicsEvent& e : world.events()) ...
//
// Units: metres, seconds, kilograms, radians per second. Rotations are unit quaternions.
// All of it runs on the game thread; no call may come from inside Step (none can: the world
// calls out to nobody during a step).
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

struct BodyId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0: no body
  bool operator==(const BodyId&) const = default;
  bool IsNull() const { return generation == 0; }
};

enum class ShapeType : std::uint8_t { Box, Sphere, Capsule, Mesh };

// A shape in its owner's frame, scale already applied.
struct ShapeDef {
  ShapeType type = ShapeType::Box;
  glm::vec3 center{0.0f};       // offset from the owner's origin, owner frame, metres [Limit: |each| <= kMaxShapeLength]
  glm::vec3 halfExtents{0.5f};  // Box: [Limit: 0 <= each <= kMaxShapeLength / 2]
  float radius = 0.5f;          // Sphere, Capsule: [Limit: 0 <= radius <= kMaxShapeLength]
  float height = 2.0f;          // Capsule: tip to tip, taken as at least 2 * radius [Limit: <= kMaxShapeLength]
  int axis = 1;                 // Capsule: 0 x, 1 y, 2 z [Limit: 0..2]
  std::vector<glm::vec3> vertices;  // Mesh: owner frame [Limit: |each coordinate| <= kMaxShapeLength]
  std::vector<int> indices;         // Mesh: three per triangle, each < vertices.size()

  bool operator==(const ShapeDef&) const = default;
  static ShapeDef Box(const glm::vec3& halfExtents, const glm::vec3& center = glm::vec3(0.0f));
  static ShapeDef Sphere(float radius, const glm::vec3& center = glm::vec3(0.0f));
};

// Static: never moves by itself, moved only by SetPose. Kinematic: moved only by SetPose,
// pushes dynamic bodies. Dynamic: simulated.
enum class BodyType : std::uint8_t { Static, Kinematic, Dynamic };

struct BodyDef {
  ShapeDef shape;
  BodyType type = BodyType::Static;
  glm::vec3 position{0.0f};  // the owner's origin, world metres
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  bool isTrigger = false;    // overlaps only, reported as trigger enter/exit; blocks nothing
  int layer = 0;             // [Limit: 0..31]; another value is in no layer mask
  float mass = 1.0f;         // Dynamic: kg [Limit: 0 < mass <= kMaxMass]
  bool useGravity = true;    // Dynamic
  bool freezeRotation = false;  // Dynamic: contacts and torques do not turn it
  std::uint64_t userData = 0;   // the owner's id, handed back in events and hits
  std::uint64_t group = 0;      // bodies of one non-zero group never meet (one rigid body's colliders)
};

// Whether a query reports trigger bodies.
enum class QueryTriggers : std::uint8_t { Collide, Ignore };

// The fastest a kinematic body travels, m/s: a move that would take more over one step is
// a teleport (a placement the code did not mark as one pushes nothing).
inline constexpr float kMaxKinematicSpeed = 100.0f;
// The heaviest body, kg.
inline constexpr float kMaxMass = 1.0e6f;
// The largest length of a shape (a box's full size, a radius, a capsule's height) and the
// farthest its centre or a mesh vertex lies from its owner, metres.
inline constexpr float kMaxShapeLength = 1.0e4f;
// All 32 layers.
inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
// The length a ray asked for "without limit" (infinite or larger) gets, in metres.
inline constexpr float kMaxRayDistance = 1.0e4f;

struct RayHit {
  BodyId body;
  std::uint64_t userData = 0;
  glm::vec3 point{0.0f};   // world metres
  glm::vec3 normal{0.0f};  // unit, the surface's at the point
  float distance = 0.0f;   // metres from the origin along the ray
};

struct ContactPointData {
  glm::vec3 point{0.0f};   // on b's surface
  glm::vec3 normal{0.0f};  // unit, from b towards a
  float separation = 0.0f;  // <= 0
};

enum class PhysicsEventKind : std::uint8_t { TriggerEnter, TriggerExit, CollisionEnter };

// One event of the last step; `a`/`b` are the two bodies, for a trigger event `a` a trigger
// (the lower index when both or, after a trigger switch went off, neither are).
// For CollisionEnter, `contacts` and `relativeVelocity` (b's velocity minus a's) are set.
struct PhysicsEvent {
  PhysicsEventKind kind;
  BodyId a, b;
  std::uint64_t userA = 0, userB = 0;
  std::vector<ContactPointData> contacts;
  glm::vec3 relativeVelocity{0.0f};
};

// How DestroyBody ends the trigger pairs the body is in.
enum class PairEnd : std::uint8_t {
  Exit,    // each partner gets a TriggerExit with the next step's events (a disabled collider)
  Silent,  // nobody hears of it (a destroyed owner: there is nothing left to name)
};

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // A body, or a null id with `error` set when the definition is refused: a mesh whose indices
  // do not fit its vertices, a dynamic mesh, a size or centre not finite or outside its limit,
  // a mass outside its limit for a dynamic body, a non-finite pose.
  BodyId CreateBody(const BodyDef& def, std::string* error = nullptr);
  // Out of the world and freed; a stale or null id is ignored. See PairEnd.
  void DestroyBody(BodyId id, PairEnd end = PairEnd::Exit);
  // True for a body of this world not destroyed since.
  bool IsValid(BodyId id) const;
  std::size_t bodyCount() const { return live_; }
  // The pairs of bodies the broadphase keeps for the narrowphase now (see Pairs below).
  std::size_t pairCount() const;

  // Teleports the body's owner to this pose (the shape follows at its offset); velocities stay.
  // A kinematic body placed so pushes nothing: it gets there without travelling.
  void SetPose(BodyId id, const glm::vec3& position, const glm::quat& rotation);
  // Moves a kinematic body's owner to this pose through the next Step: the body travels from
  // where that step found it (the pose of the last Step or SetPose) at the linear and angular
  // velocity the change takes over the step, so it pushes dynamic bodies at its own speed.
  // A change faster than kMaxKinematicSpeed over the step is taken as a teleport. Any other
  // body type is teleported as by SetPose.
  void MoveKinematic(BodyId id, const glm::vec3& position, const glm::quat& rotation);
  // The owner's pose as the body has it.
  glm::vec3 GetPosition(BodyId id) const;
  glm::quat GetRotation(BodyId id) const;
  // False (body unchanged, `error` set) when the shape is refused as in CreateBody.
  bool SetShape(BodyId id, const ShapeDef& shape, std::string* error = nullptr);
  // Dynamic needs a convex shape (refused for a mesh) and the mass set. Pairs are kept.
  bool SetType(BodyId id, BodyType type, std::string* error = nullptr);
  BodyType GetType(BodyId id) const;
  void SetTrigger(BodyId id, bool isTrigger);
  void SetLayer(BodyId id, int layer);
  int GetLayer(BodyId id) const;
  void SetMass(BodyId id, float mass);  // [Limit: 0 < mass <= kMaxMass]; ignored otherwise
  void SetUseGravity(BodyId id, bool useGravity);
  void SetFreezeRotation(BodyId id, bool freeze);
  void SetUserData(BodyId id, std::uint64_t userData);
  // Pairs within the new group end at the next step (silently: they were one body).
  void SetGroup(BodyId id, std::uint64_t group);

  // Dynamic bodies only (zero and ignored for the others). Forces last one step.
  void SetLinearVelocity(BodyId id, const glm::vec3& v);
  glm::vec3 GetLinearVelocity(BodyId id) const;
  void SetAngularVelocity(BodyId id, const glm::vec3& w);
  glm::vec3 GetAngularVelocity(BodyId id) const;
  void AddForce(BodyId id, const glm::vec3& newtons);
  void AddImpulse(BodyId id, const glm::vec3& newtonSeconds);

  // World axis-aligned box of the body's shape, metres.
  void GetBounds(BodyId id, glm::vec3& min, glm::vec3& max) const;

  void SetGravity(const glm::vec3& g);  // default (0, -9.81, 0)

  // One fixed step of `dt` seconds ([Limit: > 0]; 0 or less steps nothing), no sub-steps.
  // Clears the previous step's events first.
  void Step(float dt);
  // The events of the last Step (preceded by the exits of bodies destroyed with PairEnd::Exit
  // before it). Valid until the next Step: copy what you keep.
  std::span<const PhysicsEvent> events() const { return events_; }

  // Casts. `direction` need not be unit length; a zero or non-finite direction, a length not
  // above 0 or a non-finite origin hits nothing; a length above kMaxRayDistance (infinity
  // included) is kMaxRayDistance. A ray that starts inside a convex shape does not hit it.
  std::optional<RayHit> Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                std::uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide) const;
  // Every body the ray crosses, once each at its nearest hit, nearest first.
  std::vector<RayHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                 std::uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide) const;
  // Casts asked of this world since it was made (refused ones included): what a benchmark
  // counts to show its frames looked around.
  std::uint64_t castCount() const { return casts_; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::vector<PhysicsEvent> events_;
  std::size_t live_ = 0;
  mutable std::uint64_t casts_ = 0;
};

}  // namespace engine

// Notes.
// - Pairs. A pair is looked at when the two are not of one group, not both static (two static
//   bodies never meet, even when moved into each other), and at least one side is a trigger or
//   dynamic: two solid non-dynamic bodies (kinematic against static or kinematic) are never
//   looked at, as nothing between them is solved or reported. Filtered through an overlap
//   callback, the layers do not matter: every layer meets every layer. Triggers and kinematic
//   bodies never sleep, so a trigger sees a body at rest inside it.
// - Touching is decided from the shapes, never from bounding boxes: for a trigger pair of two
//   convex shapes by a GJK distance of the shapes (no penetration depth is worked out, which is
//   most of the cost of a step full of overlapping triggers), otherwise from the contact
//   manifolds, counting points with distance <= 0.
// - A pair where either side is a trigger is a trigger pair: TriggerEnter the step it starts
//   touching, TriggerExit the step it stops (also when the trigger switch of a side goes off:
//   then the same step brings a CollisionEnter if they still touch). Other pairs give
//   CollisionEnter the step they start touching, when at least one side is dynamic.
// - Bodies, shapes and mesh data are removed from the Bullet world before they are deleted.
