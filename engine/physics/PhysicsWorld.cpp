/*
 * Wraps a Bullet dynamics world behind ids that pair a slot index with a generation, so callers
 * never hold a Bullet pointer. Each slot keeps the settings Bullet does not store, and the slot
 * index doubles as the Bullet object's user index, which leads every callback back to its slot.
 * Creation, pose and type changes feed the world, and Step runs it once. Step then compares the
 * touching pairs with those of the previous step and turns the differences into events. Ray casts
 * read the same slots for layers and triggers.
 */
#include "engine/physics/PhysicsWorld.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletDynamicsCommon.h>

namespace engine {
namespace {

// The two libraries order quaternion parts differently: Bullet's constructor takes x, y, z, w and
// glm's takes w, x, y, z. The conversions must name each part, as a plain positional copy would
// turn the identity into a half turn.
btVector3 Bt(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }
glm::vec3 Glm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }
btQuaternion Bt(const glm::quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
glm::quat Glm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const glm::quat& q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

// Layer 3 gives the bit 8. A layer outside 0 to 31 gives no bit, since shifting that far is
// undefined, so a body on such a layer is missed by every ray mask.
std::uint32_t LayerBit(int layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 0u; }

// One key per unordered pair: the smaller index goes in the high half, so (7, 3) and (3, 7) both
// give 3 in the high half and 7 in the low one. Sorting keys therefore sorts by lower index, then
// by higher.
std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
  if (a > b) std::swap(a, b);
  return (static_cast<std::uint64_t>(a) << 32) | b;
}

bool Within(float v, float min, float max) { return std::isfinite(v) && v >= min && v <= max; }
bool Within(const glm::vec3& v, float min, float max) { return Within(v.x, min, max) && Within(v.y, min, max) && Within(v.z, min, max); }

// NaN fails the first comparison and infinity the second, so neither needs a test of its own.
bool MassAdmitted(float mass) { return mass > 0.0f && mass <= kMaxMass; }

// Gives the reason for refusing a shape, or no text if it is admitted. MakeShape checks nothing
// itself, so both CreateBody and SetShape call this first. Zero sizes pass.
std::string CheckShape(const ShapeDef& s) {
  const std::string limit = std::to_string(static_cast<int>(kMaxShapeLength));
  if (!Within(s.center, -kMaxShapeLength, kMaxShapeLength)) return "shape center must be finite and within " + limit + " m";
  switch (s.type) {
    case ShapeType::Box:
      // The limit is for the full size, hence half of it for each half extent.
      if (!Within(s.halfExtents, 0.0f, kMaxShapeLength * 0.5f)) return "box size must be finite, not negative and at most " + limit + " m";
      break;
    case ShapeType::Sphere:
    case ShapeType::Capsule:
      if (!Within(s.radius, 0.0f, kMaxShapeLength)) return "radius must be finite, not negative and at most " + limit + " m";
      // A negative height is admitted because MakeShape clamps the straight part of the capsule to
      // zero.
      if (s.type == ShapeType::Capsule && (!Within(s.height, -kMaxShapeLength, kMaxShapeLength) || s.axis < 0 || s.axis > 2))
        return "capsule height must be finite and at most " + limit + " m, and its axis 0, 1 or 2";
      break;
    case ShapeType::Mesh:
      // Three indices make a triangle, so 7 are refused. An empty list passes and becomes a shape
      // that touches nothing.
      if (s.indices.size() % 3 != 0) return "mesh indices are not a whole number of triangles";
      for (int i : s.indices)
        if (i < 0 || static_cast<std::size_t>(i) >= s.vertices.size())
          return "mesh index " + std::to_string(i) + " outside the " + std::to_string(s.vertices.size()) + " vertices";
      // Vertices that no triangle uses are checked too.
      for (const glm::vec3& v : s.vertices)
        if (!Within(v, -kMaxShapeLength, kMaxShapeLength)) return "mesh vertex must be finite and within " + limit + " m";
      break;
  }
  return "";
}

}  // namespace

// Takes half extents, so a cube 2 m wide is passed as (1, 1, 1).
ShapeDef ShapeDef::Box(const glm::vec3& halfExtents, const glm::vec3& center) {
  ShapeDef s;
  s.type = ShapeType::Box;
  s.halfExtents = halfExtents;
  s.center = center;
  return s;
}

ShapeDef ShapeDef::Sphere(float radius, const glm::vec3& center) {
  ShapeDef s;
  s.type = ShapeType::Sphere;
  s.radius = radius;
  s.center = center;
  return s;
}

struct PhysicsWorld::Impl {
  struct Body {
    // Raised when the body is destroyed, so ids from the slot's earlier use stop matching. It is
    // never 0, which Get treats as null.
    std::uint32_t generation = 1;
    bool live = false;
    std::unique_ptr<btRigidBody> object;
    std::unique_ptr<btCollisionShape> shape;
    // A mesh shape reads these in place: they live as long as the shape.
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
    // Own copies, because the ShapeDef may be gone while Bullet still reads. When `bodies` grows
    // the slots are moved, and a moved vector keeps its heap buffer, so the pointers in meshArray
    // stay good.
    std::vector<btScalar> meshVertices;
    std::vector<int> meshIndices;
    glm::vec3 offset{0.0f};  // shape centre in the owner's frame
    BodyType type = BodyType::Static;
    bool trigger = false;
    int layer = 0;
    // Also kept for bodies that are not dynamic, so that SetType can make one dynamic later.
    float mass = 1.0f;
    bool useGravity = true;
    bool freezeRotation = false;
    std::uint64_t user = 0;
    std::uint64_t group = 0;
    bool moving = false;  // kinematic, moved since the last step (listed in `moving`)
  };

  // Which pairs the broadphase keeps; layers do not filter pairs (the groups would need 32 bits
  // of their own, so the whole decision is made here). Two static bodies never meet. Two solid
  // bodies neither of which is dynamic (kinematic against static or kinematic) have nothing to
  // solve and no event to give, so they get no pair either: Bullet's own filter groups do the
  // same, but every body here is added with all groups, and a kinematic body never sleeps, so
  // the dispatcher would run their narrowphase every step.
  struct Filter : btOverlapFilterCallback {
    Impl* impl = nullptr;
    // Bullet asks this when a pair is about to enter the cache, not on each step. A change of
    // type, trigger or group therefore has to take the body out and put it back, which Rebuild
    // does.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
      auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
      auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
      const Body& ba = impl->bodies[static_cast<std::size_t>(a->getUserIndex())];
      const Body& bb = impl->bodies[static_cast<std::size_t>(b->getUserIndex())];
      // Group 0 means no group, so two bodies with group 0 may still meet.
      if (ba.group != 0 && ba.group == bb.group) return false;
      // isStaticObject() counts kinematic bodies too: ask the body's own type.
      if (ba.type == BodyType::Static && bb.type == BodyType::Static) return false;
      // Static against static is already gone here, so a static trigger notices kinematic and
      // dynamic bodies but not static ones.
      return ba.trigger || bb.trigger || ba.type == BodyType::Dynamic || bb.type == BodyType::Dynamic;
    }
  };

  // Trigger pairs of two convex shapes need only "do they touch": a GJK distance, without the
  // penetration depth (EPA) and manifold a contact needs, which cost most of a step full of
  // overlapping triggers. Other pairs take Bullet's own path.
  struct Dispatcher : btCollisionDispatcher {
    Impl* impl = nullptr;
    using btCollisionDispatcher::btCollisionDispatcher;
  };
  // Called by Bullet during the step for the overlapping pairs in its cache. The cast holds
  // because the constructor sets this callback on the Dispatcher type alone.
  static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info) {
    Impl& impl = *static_cast<Dispatcher&>(d).impl;
    auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const Body& ba = impl.bodies[static_cast<std::size_t>(a->getUserIndex())];
    const Body& bb = impl.bodies[static_cast<std::size_t>(b->getUserIndex())];
    // Triangle meshes and the empty compound are not convex. Their trigger pairs go through
    // Bullet's manifolds, and Step picks them up from there.
    if ((ba.trigger || bb.trigger) && a->getCollisionShape()->isConvex() && b->getCollisionShape()->isConvex()) {
      if (pair.m_algorithm) {  // left from before the trigger switch: its points would linger
        pair.m_algorithm->~btCollisionAlgorithm();
        d.freeCollisionAlgorithm(pair.m_algorithm);
        pair.m_algorithm = nullptr;
      }
      if (!d.needsCollision(a, b)) return;
      auto* sa = static_cast<const btConvexShape*>(a->getCollisionShape());
      auto* sb = static_cast<const btConvexShape*>(b->getCollisionShape());
      btGjkEpaSolver2::sResults r;
      // Only a starting direction for the search; the result does not depend on it being exact.
      const btVector3 guess = b->getWorldTransform().getOrigin() - a->getWorldTransform().getOrigin();
      // Distance works on the shapes' cores (a sphere's is its centre): they touch when the
      // cores overlap or lie within the two margins of each other.
      bool touching;
      // Two spheres of radius 0.5 and 0.7 whose centres are 1.1 apart touch, since 1.1 is at most
      // 0.5 + 0.7 = 1.2. At 1.3 apart they do not.
      if (btGjkEpaSolver2::Distance(sa, a->getWorldTransform(), sb, b->getWorldTransform(), guess, r))
        touching = r.distance <= sa->getMargin() + sb->getMargin();
      else if (r.status == btGjkEpaSolver2::sResults::Penetrating)
        touching = true;
      else
        touching = btGjkEpaSolver2::Penetration(sa, a->getWorldTransform(), sb, b->getWorldTransform(), guess, r);
      // Added in Bullet's pair order; Step sorts the keys before using them.
      if (touching) impl.touchingTriggers.push_back(PairKey(static_cast<std::uint32_t>(a->getUserIndex()),
                                                            static_cast<std::uint32_t>(b->getUserIndex())));
      return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, d, info);
  }

  // Bullet's default pools (4096 manifolds and 4096 algorithms) are built and touched whole at
  // start-up, about 4 MB the game's scenes never fill; past a pool's end Bullet takes each
  // further manifold or algorithm from the heap, so a small pool only changes where they live.
  static btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = kManifoldPool;
    info.m_defaultMaxCollisionAlgorithmPoolSize = kAlgorithmPool;
    return info;
  }
  static constexpr int kManifoldPool = 128;
  static constexpr int kAlgorithmPool = 128;
  // The order of these members matters: each is built from those above it, and the world, which
  // points to all of them, is destroyed before them.
  btDefaultCollisionConfiguration config{PoolSizes()};
  Dispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  Filter filter;
  std::vector<Body> bodies;  // index 0 stays empty: a default id is null
  // Slots of destroyed bodies, reused last in, first out.
  std::vector<std::uint32_t> free;
  // Touching pairs of the last step, sorted; by body index (ids are released with their pairs).
  std::vector<std::uint64_t> triggerPairs, contactPairs;
  // Filled by EndPairs and handed out at the start of the next Step.
  std::vector<PhysicsEvent> pending;  // exits of bodies destroyed since the last step
  std::vector<std::uint64_t> touchingTriggers;  // this step's convex trigger pairs that touch
  // May hold the index of a body destroyed since, so Step goes by the slot's own flag.
  std::vector<std::uint32_t> moving;  // bodies MoveKinematic moved since the last step

  // The nearest hit of every body the ray crosses that the mask and the trigger rule let through.
  struct MaskedRay : btCollisionWorld::RayResultCallback {
    const std::vector<Body>* bodies = nullptr;
    std::uint32_t mask = kAllLayers;
    bool withTriggers = true;
    // False lets each hit shorten the ray, which suits a search for the nearest; true keeps its
    // full length.
    bool all = false;
    btVector3 from, to;
    struct Hit {
      const btCollisionObject* object;
      btScalar fraction;
      btVector3 normal;
    };
    std::vector<Hit> hits;

    // Asked for each object before its shape is tested, so a body the mask rejects neither costs a
    // shape test nor hides what is behind it.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      const auto& b = (*bodies)[static_cast<std::size_t>(o->getUserIndex())];
      return (LayerBit(b.layer) & mask) != 0 && (withTriggers || !b.trigger);
    }
    // Bullet calls this for each hit it finds, in no useful order, and takes the returned fraction
    // as the new limit of its search.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
      const btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                                  : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
      // A mesh can report several of its triangles, but a body gets one entry, its nearest.
      // Fractions 0.6, 0.4 and 0.5 in that order leave 0.4.
      auto same = std::find_if(hits.begin(), hits.end(), [&](const Hit& h) { return h.object == r.m_collisionObject; });
      if (same == hits.end()) hits.push_back(Hit{r.m_collisionObject, r.m_hitFraction, normal});
      else if (r.m_hitFraction < same->fraction) *same = Hit{r.m_collisionObject, r.m_hitFraction, normal};
      m_collisionObject = r.m_collisionObject;
      if (all) return m_closestHitFraction;  // keep looking along the whole ray
      m_closestHitFraction = std::min(m_closestHitFraction, r.m_hitFraction);
      return m_closestHitFraction;
    }
  };

  // The filter and the near callback are in place before the first body is added, so no pair gets
  // past them.
  Impl() {
    bodies.emplace_back();
    filter.impl = this;
    dispatcher.impl = this;
    dispatcher.setNearCallback(&NearCallback);
    world.getPairCache()->setOverlapFilterCallback(&filter);
    world.setGravity(btVector3(0, -9.81f, 0));
  }
  // `bodies` is declared after `world` and so is destroyed first. Live bodies leave the world
  // here, or it would be left holding pointers to freed objects.
  ~Impl() {
    for (Body& b : bodies)
      if (b.live) world.removeRigidBody(b.object.get());
  }

  // Turns an id into its slot, or null if the id is empty, out of range or out of date. The
  // pointer holds only until CreateBody adds a slot, because that may move the whole vector.
  Body* Get(BodyId id) {
    if (id.generation == 0 || id.index == 0 || id.index >= bodies.size()) return nullptr;
    Body& b = bodies[id.index];
    return b.live && b.generation == id.generation ? &b : nullptr;
  }
  const Body* Get(BodyId id) const { return const_cast<Impl*>(this)->Get(id); }
  BodyId IdOf(const btCollisionObject* o) const {
    const auto index = static_cast<std::uint32_t>(o->getUserIndex());
    return BodyId{index, bodies[index].generation};
  }

  // Replaces the slot's shape, which frees the old one. The body must be out of the world by then,
  // and an existing Bullet object must be given the new shape before it goes back.
  bool MakeShape(Body& b, const ShapeDef& s) {
    b.meshArray.reset();
    switch (s.type) {
      case ShapeType::Box: b.shape = std::make_unique<btBoxShape>(Bt(s.halfExtents)); break;
      case ShapeType::Sphere: b.shape = std::make_unique<btSphereShape>(s.radius); break;
      case ShapeType::Capsule: {
        // The height spans both caps, while Bullet wants the straight part alone: height 2 with
        // radius 0.5 gives 1. A height below the diameter gives 0, which is a sphere.
        const float line = std::max(s.height - 2.0f * s.radius, 0.0f);
        if (s.axis == 0) b.shape = std::make_unique<btCapsuleShapeX>(s.radius, line);
        else if (s.axis == 2) b.shape = std::make_unique<btCapsuleShapeZ>(s.radius, line);
        else b.shape = std::make_unique<btCapsuleShape>(s.radius, line);
        break;
      }
      case ShapeType::Mesh: {
        b.meshVertices.clear();
        for (const glm::vec3& v : s.vertices) b.meshVertices.insert(b.meshVertices.end(), {v.x, v.y, v.z});
        b.meshIndices = s.indices;
        if (b.meshIndices.empty()) {
          // Bullet cannot build a tree of nothing: an empty mesh is an empty compound.
          b.shape = std::make_unique<btCompoundShape>();
          break;
        }
        // The counts are in triangles and vertices, the strides in bytes: 12 indices are 4
        // triangles of three ints each.
        b.meshArray = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(b.meshIndices.size() / 3), b.meshIndices.data(), 3 * static_cast<int>(sizeof(int)),
            static_cast<int>(s.vertices.size()), b.meshVertices.data(), 3 * static_cast<int>(sizeof(btScalar)));
        b.shape = std::make_unique<btBvhTriangleMeshShape>(b.meshArray.get(), true);
        break;
      }
    }
    // Mesh vertices are already in the owner's frame, so the centre of a mesh definition is not
    // used.
    b.offset = s.type == ShapeType::Mesh ? glm::vec3(0.0f) : s.center;
    return true;
  }

  // Bullet's shapes sit around the body's origin, so that origin is put at the shape's centre.
  // With the owner at (10, 0, 0), turned 90 degrees about Y, and an offset of (1, 0, 0), it lands
  // at (10, 0, -1). GetPosition does the reverse.
  btTransform ShapeTransform(const Body& b, const glm::vec3& position, const glm::quat& rotation) const {
    return btTransform(Bt(rotation), Bt(position + rotation * b.offset));
  }

  // Flags, mass and gravity for the body's type; the body is out of the world while this runs.
  void ApplyType(Body& b) {
    btRigidBody& o = *b.object;
    // The three flags are cleared first, so nothing stays from the previous type or trigger
    // setting.
    int flags = o.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                                          btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (b.type == BodyType::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
    if (b.type == BodyType::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (b.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    if (b.type == BodyType::Dynamic) {
      btVector3 inertia(0, 0, 0);
      b.shape->calculateLocalInertia(b.mass, inertia);
      o.setMassProps(b.mass, inertia);
    } else {
      // Zero mass makes the body immovable for the solver. The velocities are cleared so that a
      // body that was dynamic does not keep its old motion.
      o.setMassProps(0, btVector3(0, 0, 0));
      o.setLinearVelocity(btVector3(0, 0, 0));
      o.setAngularVelocity(btVector3(0, 0, 0));
    }
    o.updateInertiaTensor();
    o.setAngularFactor(b.freezeRotation ? 0.0f : 1.0f);
    // Bullet skips pairs of two sleeping objects: a trigger or a kinematic body never sleeps.
    if (b.trigger || b.type == BodyType::Kinematic) o.forceActivationState(DISABLE_DEACTIVATION);
    else if (o.getActivationState() == DISABLE_DEACTIVATION) o.forceActivationState(ACTIVE_TAG);
    else o.activate(true);
  }
  void AddToWorld(Body& b) {
    // Every group meets every mask: the filter callback decides.
    world.addRigidBody(b.object.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    // Adding sets the world's gravity; a body without gravity keeps none.
    if (b.type == BodyType::Dynamic && !b.useGravity) b.object->setGravity(btVector3(0, 0, 0));
  }
  // Changes that Bullet only takes with the body out of the world.
  template <class F>
  void Rebuild(Body& b, F&& change) {
    // Removal drops the body's broadphase pairs, and adding it again asks the filter anew. The
    // pair lists from the last step stay as they are, so a pair that still touches in the same way
    // gives no second enter event.
    world.removeRigidBody(b.object.get());
    change();
    ApplyType(b);
    AddToWorld(b);
  }

  // Must run while the slot still has its old generation, user data and trigger flag, since the
  // exit events are built from them. Contact pairs end without an event whatever `end` says.
  void EndPairs(std::uint32_t index, PairEnd end) {
    auto involves = [index](std::uint64_t key) {
      return static_cast<std::uint32_t>(key >> 32) == index || static_cast<std::uint32_t>(key) == index;
    };
    for (std::uint64_t key : triggerPairs) {
      if (!involves(key) || end == PairEnd::Silent) continue;
      const auto i = static_cast<std::uint32_t>(key >> 32), j = static_cast<std::uint32_t>(key);
      PhysicsEvent e{PhysicsEventKind::TriggerExit, BodyId{i, bodies[i].generation}, BodyId{j, bodies[j].generation},
                     bodies[i].user, bodies[j].user, {}, glm::vec3(0.0f)};
      // The trigger goes first, as in the events Step makes. If both are triggers, the lower index
      // stays first.
      if (!bodies[i].trigger && bodies[j].trigger) {
        std::swap(e.a, e.b);
        std::swap(e.userA, e.userB);
      }
      pending.push_back(std::move(e));
    }
    // Erasing keeps the rest in order, which the binary searches in Step rely on.
    std::erase_if(triggerPairs, involves);
    std::erase_if(contactPairs, involves);
  }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

// All checks come before a slot is taken, so a refused definition changes nothing and returns the
// null id.
BodyId PhysicsWorld::CreateBody(const BodyDef& def, std::string* error) {
  auto refuse = [error](std::string why) {
    if (error) *error = std::move(why);
    return BodyId{};
  };
  if (std::string why = CheckShape(def.shape); !why.empty()) return refuse(why);
  if (!Finite(def.position) || !Finite(def.rotation)) return refuse("pose is not finite");
  if (def.type == BodyType::Dynamic && def.shape.type == ShapeType::Mesh) return refuse("a mesh cannot be a dynamic body");
  if (def.type == BodyType::Dynamic && !MassAdmitted(def.mass)) return refuse("mass must be above 0 and at most 1e6 kg");

  std::uint32_t index;
  // A reused slot keeps the generation DestroyBody raised, so the new id differs from the old one.
  if (!impl_->free.empty()) {
    index = impl_->free.back();
    impl_->free.pop_back();
  } else {
    index = static_cast<std::uint32_t>(impl_->bodies.size());
    impl_->bodies.emplace_back();
  }
  Impl::Body& b = impl_->bodies[index];
  b.type = def.type;
  b.trigger = def.isTrigger;
  b.layer = def.layer;
  // A body that is not dynamic may come with an unusable mass; 1 is stored instead, so SetType
  // finds an admitted one.
  b.mass = def.type == BodyType::Dynamic || MassAdmitted(def.mass) ? def.mass : 1.0f;
  b.useGravity = def.useGravity;
  b.freezeRotation = def.freezeRotation;
  b.user = def.userData;
  b.group = def.group;
  impl_->MakeShape(b, def.shape);
  // Starts with no mass, which ApplyType sets later, and no motion state, so poses are read
  // straight from the world transform.
  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, b.shape.get());
  b.object = std::make_unique<btRigidBody>(info);
  // Must be set before AddToWorld, because the filter looks up the slot by this index as soon as
  // the body enters the broadphase.
  b.object->setUserIndex(static_cast<int>(index));
  b.object->setWorldTransform(impl_->ShapeTransform(b, def.position, glm::normalize(def.rotation)));
  // Without this a kinematic body would appear to sweep from the origin during its first step.
  b.object->setInterpolationWorldTransform(b.object->getWorldTransform());
  impl_->ApplyType(b);
  impl_->AddToWorld(b);
  b.live = true;
  ++live_;
  return BodyId{index, b.generation};
}

void PhysicsWorld::DestroyBody(BodyId id, PairEnd end) {
  Impl::Body* b = impl_->Get(id);
  if (!b) return;
  impl_->EndPairs(id.index, end);
  impl_->world.removeRigidBody(b->object.get());  // out of the world before anything is freed
  b->object.reset();
  b->shape.reset();
  b->meshArray.reset();
  b->meshVertices.clear();
  b->meshIndices.clear();
  b->live = false;
  // The index may still be listed in `moving`. If the slot is reused and moved before the step it
  // is listed twice, and the first visit clears the flag for the second.
  b->moving = false;
  // After the counter wraps, 0 is skipped because it marks a null id.
  if (++b->generation == 0) b->generation = 1;
  impl_->free.push_back(id.index);
  --live_;
}

bool PhysicsWorld::IsValid(BodyId id) const { return impl_->Get(id) != nullptr; }

// Counts pairs whose bounding boxes overlap and that the filter kept, which need not touch.
std::size_t PhysicsWorld::pairCount() const {
  return static_cast<std::size_t>(impl_->world.getPairCache()->getNumOverlappingPairs());
}

// A pose that is not finite is ignored and the old one stays. Velocities are left as they were.
void PhysicsWorld::SetPose(BodyId id, const glm::vec3& position, const glm::quat& rotation) {
  Impl::Body* b = impl_->Get(id);
  if (!b || !Finite(position) || !Finite(rotation)) return;
  const btTransform t = impl_->ShapeTransform(*b, position, glm::normalize(rotation));
  b->object->setWorldTransform(t);
  // A teleport: the kinematic body does not sweep from where it was.
  b->object->setInterpolationWorldTransform(t);
  if (b->type == BodyType::Dynamic) b->object->activate(true);
  // Refreshes the broadphase box at once, so a ray cast before the next step finds the body in its
  // new place.
  impl_->world.updateSingleAabb(b->object.get());
}

// A body that is not kinematic is teleported instead; an invalid id takes the same way and is
// dropped there.
void PhysicsWorld::MoveKinematic(BodyId id, const glm::vec3& position, const glm::quat& rotation) {
  Impl::Body* b = impl_->Get(id);
  if (!b || b->type != BodyType::Kinematic) return SetPose(id, position, rotation);
  if (!Finite(position) || !Finite(rotation)) return;
  // The interpolation transform keeps where the step starts from: Bullet's kinematic state
  // save takes the velocity from it to the world transform over the step.
  b->object->setWorldTransform(impl_->ShapeTransform(*b, position, glm::normalize(rotation)));
  impl_->world.updateSingleAabb(b->object.get());
  // Several moves before a step list the body once. The last target counts, and the sweep still
  // starts from where the last step left it.
  if (!b->moving) {
    b->moving = true;
    impl_->moving.push_back(id.index);
  }
}

glm::vec3 PhysicsWorld::GetPosition(BodyId id) const {
  const Impl::Body* b = impl_->Get(id);
  if (!b) return glm::vec3(0.0f);
  const btTransform& t = b->object->getWorldTransform();
  // Takes the rotated shape offset off again, which gives the owner's position rather than the
  // shape's centre.
  return Glm(t.getOrigin()) - Glm(t.getRotation()) * b->offset;
}

glm::quat PhysicsWorld::GetRotation(BodyId id) const {
  const Impl::Body* b = impl_->Get(id);
  return b ? Glm(b->object->getWorldTransform().getRotation()) : glm::quat(1, 0, 0, 0);
}

// On refusal the old shape stays in use.
bool PhysicsWorld::SetShape(BodyId id, const ShapeDef& shape, std::string* error) {
  Impl::Body* b = impl_->Get(id);
  if (!b) return false;
  std::string why = CheckShape(shape);
  if (why.empty() && b->type == BodyType::Dynamic && shape.type == ShapeType::Mesh) why = "a mesh cannot be a dynamic body";
  if (!why.empty()) {
    if (error) *error = why;
    return false;
  }
  // Read before the change, because MakeShape replaces the offset these are worked out with. If
  // the offset goes from (0, 1, 0) to (0, 2, 0) on an unrotated body, Bullet's origin rises by 1
  // and the owner stays where it was.
  const glm::vec3 position = GetPosition(id);
  const glm::quat rotation = GetRotation(id);
  impl_->Rebuild(*b, [&] {
    impl_->MakeShape(*b, shape);
    b->object->setCollisionShape(b->shape.get());
    b->object->setWorldTransform(impl_->ShapeTransform(*b, position, rotation));
    b->object->setInterpolationWorldTransform(b->object->getWorldTransform());
  });
  return true;
}

bool PhysicsWorld::SetType(BodyId id, BodyType type, std::string* error) {
  Impl::Body* b = impl_->Get(id);
  if (!b) return false;
  if (b->type == type) return true;
  if (type == BodyType::Dynamic && b->meshArray) {
    if (error) *error = "a mesh cannot be a dynamic body";
    return false;
  }
  // ApplyType then uses the stored mass if the body becomes dynamic, or clears its velocities if
  // it stops being so.
  impl_->Rebuild(*b, [&] { b->type = type; });
  return true;
}

BodyType PhysicsWorld::GetType(BodyId id) const {
  const Impl::Body* b = impl_->Get(id);
  return b ? b->type : BodyType::Static;
}

// A solid pair that touches while one side becomes a trigger leaves the contact list at the next
// Step and comes back as a TriggerEnter.
void PhysicsWorld::SetTrigger(BodyId id, bool isTrigger) {
  Impl::Body* b = impl_->Get(id);
  if (!b || b->trigger == isTrigger) return;
  impl_->Rebuild(*b, [&] { b->trigger = isTrigger; });
}

// Needs no rebuild, since only ray casts read the layer, and they read it from the slot.
void PhysicsWorld::SetLayer(BodyId id, int layer) {
  if (Impl::Body* b = impl_->Get(id)) b->layer = layer;
}

int PhysicsWorld::GetLayer(BodyId id) const {
  const Impl::Body* b = impl_->Get(id);
  return b ? b->layer : 0;
}

void PhysicsWorld::SetMass(BodyId id, float mass) {
  Impl::Body* b = impl_->Get(id);
  if (!b || !MassAdmitted(mass) || b->mass == mass) return;
  b->mass = mass;
  // The change is empty because the mass is already stored; the rebuild is for ApplyType to work
  // out the inertia again.
  if (b->type == BodyType::Dynamic) impl_->Rebuild(*b, [] {});
}

void PhysicsWorld::SetUseGravity(BodyId id, bool useGravity) {
  Impl::Body* b = impl_->Get(id);
  if (!b || b->useGravity == useGravity) return;
  b->useGravity = useGravity;
  if (b->type != BodyType::Dynamic) return;
  b->object->setGravity(useGravity ? impl_->world.getGravity() : btVector3(0, 0, 0));
  // A sleeping body would otherwise not react to the change.
  b->object->activate(true);
}

void PhysicsWorld::SetFreezeRotation(BodyId id, bool freeze) {
  Impl::Body* b = impl_->Get(id);
  if (!b) return;
  b->freezeRotation = freeze;
  // A factor of 0 makes the solver ignore torque on the body. Spin it already has would go on, so
  // it is cleared as well.
  b->object->setAngularFactor(freeze ? 0.0f : 1.0f);
  if (freeze) b->object->setAngularVelocity(btVector3(0, 0, 0));
}

void PhysicsWorld::SetGroup(BodyId id, std::uint64_t group) {
  Impl::Body* b = impl_->Get(id);
  if (!b || b->group == group) return;
  // Out and in again: the broadphase drops the pairs the new group forbids.
  impl_->Rebuild(*b, [&] { b->group = group; });
  if (group != 0) {
    auto sameGroup = [this, group](std::uint64_t key) {
      return impl_->bodies[static_cast<std::uint32_t>(key >> 32)].group == group &&
             impl_->bodies[static_cast<std::uint32_t>(key)].group == group;
    };
    // Pairs inside the new group are forgotten here, or the next Step would miss them among the
    // touching ones and send a TriggerExit.
    std::erase_if(impl_->triggerPairs, sameGroup);
    std::erase_if(impl_->contactPairs, sameGroup);
  }
}

void PhysicsWorld::SetUserData(BodyId id, std::uint64_t userData) {
  if (Impl::Body* b = impl_->Get(id)) b->user = userData;
}

void PhysicsWorld::SetLinearVelocity(BodyId id, const glm::vec3& v) {
  Impl::Body* b = impl_->Get(id);
  if (!b || b->type != BodyType::Dynamic || !Finite(v)) return;
  b->object->setLinearVelocity(Bt(v));
  b->object->activate(true);
}

// Zero for static and kinematic bodies, even while a kinematic one is being moved.
glm::vec3 PhysicsWorld::GetLinearVelocity(BodyId id) const {
  const Impl::Body* b = impl_->Get(id);
  return b && b->type == BodyType::Dynamic ? Glm(b->object->getLinearVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld::SetAngularVelocity(BodyId id, const glm::vec3& w) {
  Impl::Body* b = impl_->Get(id);
  if (!b || b->type != BodyType::Dynamic || !Finite(w)) return;
  b->object->setAngularVelocity(Bt(b->freezeRotation ? glm::vec3(0.0f) : w));
  b->object->activate(true);
}

glm::vec3 PhysicsWorld::GetAngularVelocity(BodyId id) const {
  const Impl::Body* b = impl_->Get(id);
  return b && b->type == BodyType::Dynamic ? Glm(b->object->getAngularVelocity()) : glm::vec3(0.0f);
}

// Acts over the next step and is then cleared by Bullet, so a lasting push needs a call before
// each step. 10 N on 2 kg for 0.02 s adds 0.1 m/s. It acts at the centre of mass and gives no
// spin.
void PhysicsWorld::AddForce(BodyId id, const glm::vec3& newtons) {
  Impl::Body* b = impl_->Get(id);
  if (!b || b->type != BodyType::Dynamic || !Finite(newtons)) return;
  b->object->applyCentralForce(Bt(newtons));
  b->object->activate(true);
}

// Changes the velocity at once, whatever the step length: 6 newton seconds on 3 kg add 2 m/s.
void PhysicsWorld::AddImpulse(BodyId id, const glm::vec3& newtonSeconds) {
  Impl::Body* b = impl_->Get(id);
  if (!b || b->type != BodyType::Dynamic || !Finite(newtonSeconds)) return;
  b->object->applyCentralImpulse(Bt(newtonSeconds));
  b->object->activate(true);
}

void PhysicsWorld::GetBounds(BodyId id, glm::vec3& min, glm::vec3& max) const {
  const Impl::Body* b = impl_->Get(id);
  if (!b) {
    min = max = glm::vec3(0.0f);
    return;
  }
  btVector3 lo, hi;
  // Worked out from the current pose, so it is right after SetPose even without a step.
  b->shape->getAabb(b->object->getWorldTransform(), lo, hi);
  min = Glm(lo);
  max = Glm(hi);
}

void PhysicsWorld::SetGravity(const glm::vec3& g) {
  if (!Finite(g)) return;
  impl_->world.setGravity(Bt(g));
  for (Impl::Body& b : impl_->bodies)
    if (b.live && b.type == BodyType::Dynamic && b.useGravity) b.object->setGravity(Bt(g));
}

// Events last until the next call, which clears them even if dt is refused.
void PhysicsWorld::Step(float dt) {
  events_.clear();
  // Exits of destroyed bodies come first, and `pending` takes over the emptied list. With dt zero,
  // negative or NaN they are all that is delivered.
  events_.swap(impl_->pending);
  if (!(dt > 0.0f)) return;
  // A move too fast to be travelled is a jump.
  for (std::uint32_t index : impl_->moving) {
    Impl::Body& b = impl_->bodies[index];
    if (!b.moving) continue;  // destroyed since
    b.moving = false;
    const btVector3 from = b.object->getInterpolationWorldTransform().getOrigin();
    // Only the distance between origins counts, not the turn. Making both transforms equal gives
    // the body no velocity for this step, so it does not fling what it lands on.
    if (from.distance(b.object->getWorldTransform().getOrigin()) > kMaxKinematicSpeed * dt)
      b.object->setInterpolationWorldTransform(b.object->getWorldTransform());
  }
  impl_->moving.clear();
  // Exactly one step of dt: a fixed step is already fixed.
  impl_->touchingTriggers.clear();
  // With no substeps allowed, Bullet takes dt itself as the step and carries no leftover time
  // over.
  impl_->world.stepSimulation(dt, 0, dt);

  // The manifold is null for pairs from touchingTriggers. Only the contact list reads it, and its
  // entries come from manifolds.
  struct Touch {
    std::uint64_t key;
    const btPersistentManifold* manifold;
  };
  std::vector<Touch> triggers, contacts;
  btDispatcher& dispatcher = *impl_->world.getDispatcher();
  for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
    bool touching = false;
    // Bullet keeps points of shapes that are merely close, with a positive distance. One point at
    // or below 0 is enough to count as touching.
    for (int p = 0; p < manifold->getNumContacts() && !touching; ++p) touching = manifold->getContactPoint(p).getDistance() <= 0.0f;
    if (!touching) continue;
    const BodyId a = impl_->IdOf(manifold->getBody0()), b = impl_->IdOf(manifold->getBody1());
    const Impl::Body& ba = impl_->bodies[a.index];
    const Impl::Body& bb = impl_->bodies[b.index];
    if (ba.trigger || bb.trigger) triggers.push_back(Touch{PairKey(a.index, b.index), manifold});
    // A contact is news only where something is simulated: a kinematic body sliding along a
    // wall is no collision.
    else if (ba.type == BodyType::Dynamic || bb.type == BodyType::Dynamic) contacts.push_back(Touch{PairKey(a.index, b.index), manifold});
  }
  for (std::uint64_t key : impl_->touchingTriggers) triggers.push_back(Touch{key, nullptr});
  auto byKey = [](const Touch& x, const Touch& y) { return x.key < y.key; };
  std::sort(triggers.begin(), triggers.end(), byKey);
  std::sort(contacts.begin(), contacts.end(), byKey);
  auto sameKey = [](const Touch& x, const Touch& y) { return x.key == y.key; };
  // A pair can have more than one manifold but must give one event; sorting has put equal keys
  // side by side.
  triggers.erase(std::unique(triggers.begin(), triggers.end(), sameKey), triggers.end());
  contacts.erase(std::unique(contacts.begin(), contacts.end(), sameKey), contacts.end());

  auto idOf = [this](std::uint32_t index) { return BodyId{index, impl_->bodies[index].generation}; };
  auto event = [&](PhysicsEventKind kind, std::uint64_t key) {
    const auto i = static_cast<std::uint32_t>(key >> 32), j = static_cast<std::uint32_t>(key);
    PhysicsEvent e{kind, idOf(i), idOf(j), impl_->bodies[i].user, impl_->bodies[j].user, {}, glm::vec3(0.0f)};
    // The trigger first: receivers hear the zone before what came into it.
    if (kind != PhysicsEventKind::CollisionEnter && !impl_->bodies[i].trigger && impl_->bodies[j].trigger) {
      std::swap(e.a, e.b);
      std::swap(e.userA, e.userB);
    }
    return e;
  };
  // Exits before enters, each in pair order: deterministic whatever order Bullet keeps.
  std::vector<std::uint64_t> nowTriggers;
  for (const Touch& t : triggers) nowTriggers.push_back(t.key);
  // Both lists are sorted, as binary_search requires. If the last step had pairs P and Q and this
  // one has Q and R, P gives an exit, R an enter and Q nothing.
  for (std::uint64_t key : impl_->triggerPairs)
    if (!std::binary_search(nowTriggers.begin(), nowTriggers.end(), key)) events_.push_back(event(PhysicsEventKind::TriggerExit, key));
  for (std::uint64_t key : nowTriggers)
    if (!std::binary_search(impl_->triggerPairs.begin(), impl_->triggerPairs.end(), key))
      events_.push_back(event(PhysicsEventKind::TriggerEnter, key));
  impl_->triggerPairs = std::move(nowTriggers);

  std::vector<std::uint64_t> nowContacts;
  for (const Touch& t : contacts) {
    nowContacts.push_back(t.key);
    // Already touching in the last step, so no new event.
    if (std::binary_search(impl_->contactPairs.begin(), impl_->contactPairs.end(), t.key)) continue;
    PhysicsEvent e = event(PhysicsEventKind::CollisionEnter, t.key);
    // The manifold's body 0 may be either: name its points from a's side.
    const bool flipped = impl_->IdOf(t.manifold->getBody0()).index != e.a.index;
    for (int p = 0; p < t.manifold->getNumContacts(); ++p) {
      const btManifoldPoint& mp = t.manifold->getContactPoint(p);
      if (mp.getDistance() > 0.0f) continue;
      // normalWorldOnB points from body 1 towards body 0.
      ContactPointData c;
      // Either way the point lies on b's surface and the normal points from b towards a.
      c.point = Glm(flipped ? mp.getPositionWorldOnA() : mp.getPositionWorldOnB());
      c.normal = Glm(flipped ? -mp.m_normalWorldOnB : mp.m_normalWorldOnB);
      c.separation = mp.getDistance();
      e.contacts.push_back(c);
    }
    // The velocity of b as seen from a, where a body that is not dynamic counts as zero: a at 2
    // and b at -3 along an axis give -5.
    e.relativeVelocity = GetLinearVelocity(e.b) - GetLinearVelocity(e.a);
    events_.push_back(std::move(e));
  }
  // Kept so the next Step can tell new contacts from old ones. A contact that ends gives no event.
  impl_->contactPairs = std::move(nowContacts);
}


// Finds the nearest hit on each body along the ray, nearest body first.
std::vector<RayHit> PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                             std::uint32_t layerMask, QueryTriggers triggers) const {
  // Counts refused casts too.
  ++casts_;
  std::vector<RayHit> out;
  const float length = glm::length(direction);
  // A zero direction has no unit vector, and one so long that its length overflows is refused as
  // well. An infinite maxDistance is admitted and cut to kMaxRayDistance below.
  if (!Finite(origin) || !std::isfinite(length) || !(length > 0.0f) || std::isnan(maxDistance) || !(maxDistance > 0.0f)) return out;
  const float distance = std::min(maxDistance, kMaxRayDistance);
  const glm::vec3 unit = direction / length;
  Impl::MaskedRay ray;
  ray.bodies = &impl_->bodies;
  ray.mask = layerMask;
  ray.withTriggers = triggers == QueryTriggers::Collide;
  ray.all = true;
  ray.from = Bt(origin);
  ray.to = Bt(origin + unit * distance);
  impl_->world.rayTest(ray.from, ray.to, ray);
  for (const Impl::MaskedRay::Hit& h : ray.hits) {
    const BodyId id = impl_->IdOf(h.object);
    RayHit hit;
    hit.body = id;
    hit.userData = impl_->bodies[id.index].user;
    // Fractions are of the ray as cast, so 0.25 of a 40 m ray is 10 m.
    hit.distance = h.fraction * distance;
    hit.point = origin + unit * hit.distance;
    // A hit without a usable normal gets one facing back along the ray, as normalizing a zero
    // vector would give NaN.
    hit.normal = glm::length(Glm(h.normal)) > 0.0f ? glm::normalize(Glm(h.normal)) : -unit;
    out.push_back(hit);
  }
  std::sort(out.begin(), out.end(), [](const RayHit& x, const RayHit& y) {
    // Equal distances fall back to the body index, so the order does not depend on Bullet's
    // traversal.
    return x.distance != y.distance ? x.distance < y.distance : x.body.index < y.body.index;
  });
  return out;
}

// Has the same admission rules as RaycastAll, but each hit shortens the search, so Bullet can skip
// bodies farther away.
std::optional<RayHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                            std::uint32_t layerMask, QueryTriggers triggers) const {
  ++casts_;
  const float length = glm::length(direction);
  if (!Finite(origin) || !std::isfinite(length) || !(length > 0.0f) || std::isnan(maxDistance) || !(maxDistance > 0.0f))
    return std::nullopt;
  const float distance = std::min(maxDistance, kMaxRayDistance);
  const glm::vec3 unit = direction / length;
  Impl::MaskedRay ray;
  ray.bodies = &impl_->bodies;
  ray.mask = layerMask;
  ray.withTriggers = triggers == QueryTriggers::Collide;
  ray.from = Bt(origin);
  ray.to = Bt(origin + unit * distance);
  impl_->world.rayTest(ray.from, ray.to, ray);
  if (ray.hits.empty()) return std::nullopt;
  // Bodies found before a nearer one stay in the list: hits at 0.8 and then 0.3 are both there,
  // and 0.3 is chosen.
  auto best = std::min_element(ray.hits.begin(), ray.hits.end(), [](const Impl::MaskedRay::Hit& x, const Impl::MaskedRay::Hit& y) {
    return x.fraction < y.fraction;
  });
  const BodyId id = impl_->IdOf(best->object);
  RayHit hit;
  hit.body = id;
  hit.userData = impl_->bodies[id.index].user;
  hit.distance = best->fraction * distance;
  hit.point = origin + unit * hit.distance;
  hit.normal = glm::length(Glm(best->normal)) > 0.0f ? glm::normalize(Glm(best->normal)) : -unit;
  return hit;
}

}  // namespace engine
