/*
 * Keeps one body in the physics world for each attached collider it accepts, and carries state
 * both ways around a step. Enable and disable calls add or remove records; the body itself is made
 * later, in SyncMoved. FixedStep compares component fields with the last applied values, syncs
 * types, poses and shapes, steps the world, then writes dynamic poses back. AfterFixed then hands
 * the step's events to the components. Records and components point at each other through slot_,
 * so each removal that moves a record has to repair the moved one's slot.
 */
#include "engine/physics/PhysicsSystem.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/physics/Rigidbody.hpp"

namespace engine {
namespace {

// Index in the high half, generation in the low half: index 5, generation 2 becomes
// 0x0000000500000002. Unpack must mirror this, since the value travels through the world as user
// data and comes back in hits and events.
std::uint64_t Pack(ObjectId id) { return (static_cast<std::uint64_t>(id.index) << 32) | id.generation; }
ObjectId Unpack(std::uint64_t v) { return ObjectId{static_cast<std::uint32_t>(v >> 32), static_cast<std::uint32_t>(v)}; }

// Gives null both for an id that no longer resolves and for an object that is not a Collider.
Collider* ResolveCollider(std::uint64_t user) { return dynamic_cast<Collider*>(Object::Resolve(Unpack(user))); }

Rigidbody* EnabledRigidbody(const GameObject& go) {
  for (Rigidbody* rb : go.GetComponents<Rigidbody>())
    if (rb->enabled()) return rb;
  return nullptr;
}

Collider* FirstEnabledCollider(const GameObject& go) {
  for (Collider* c : go.GetComponents<Collider>())
    if (c->isActiveAndEnabled()) return c;
  return nullptr;
}

// Calls `call(component)` on every enabled component of `go`, over a snapshot; stops when the
// object goes, and asks `stillValid` before each call (the other side may have gone).
template <class Valid, class Call>
void Send(GameObject& go, Valid&& stillValid, Call&& call) {
  // Ids rather than pointers, because a handler may destroy a component further down the list; its
  // id then resolves to null where a pointer would dangle. A component added by a handler is not
  // in the list and misses this event.
  std::vector<ObjectId> ids;
  ids.reserve(go.componentCount());
  for (std::size_t i = 0; i < go.componentCount(); ++i) ids.push_back(go.GetComponentAt(i)->id());
  const ObjectId owner = go.id();
  for (ObjectId id : ids) {
    if (!Object::Resolve(owner) || !stillValid()) return;
    auto* c = static_cast<Component*>(Object::Resolve(id));
    if (!c || !c->isActiveAndEnabled()) continue;
    Engine::Guard(&go, "physics event", [&] { call(*c); });
  }
}

// A mass code set beyond its limit: one warning, and the body keeps `kept`.
void RefuseMass(Rigidbody& rb, float kept) {
  Log::Warning("'" + rb.gameObject().name() + "': Rigidbody mass " + std::to_string(rb.mass) + " outside its limit " +
               Rigidbody::kMassLimit.Text() + " kg; kept " + std::to_string(kept));
  // Writing the kept value back into the field makes it equal to the applied mass again, so the
  // next step sees no change and does not repeat the warning.
  rb.mass = kept;
}

}  // namespace

Collider* PhysicsSystem::ColliderFromUserData(std::uint64_t userData) { return ResolveCollider(userData); }

PhysicsSystem& PhysicsSystem::Of(Engine& engine) {
  if (PhysicsSystem* s = engine.FindSystem<PhysicsSystem>()) return *s;
  return engine.AddSystem<PhysicsSystem>(PhaseMask{Phase::FixedStep} | Phase::AfterFixed | Phase::Destroyed, SystemOrder::Physics);
}

Collider* PhysicsSystem::ColliderOf(BodyId body) const {
  // Tested first because colliders that are refused or still waiting hold a null body_, which a
  // null id would match in the search below.
  if (!world_.IsValid(body)) return nullptr;
  for (const Record& r : records_)
    if (r.collider->body_ == body) return Object::Resolve(r.id) ? r.collider : nullptr;
  return nullptr;
}

// Adds only a record. The body is made by the next SyncMoved, which dirty_ keeps from returning
// early.
void PhysicsSystem::Attach(Collider& c) {
  if (c.slot_ >= 0) return;
  c.slot_ = static_cast<int>(records_.size());
  Record r;
  r.collider = &c;
  r.id = c.id();
  records_.push_back(std::move(r));
  dirty_ = true;
}

void PhysicsSystem::Detach(Collider& c) {
  if (c.slot_ < 0) return;
  const auto slot = static_cast<std::size_t>(c.slot_);
  // A destroyed collider ends its pairs silently: there is no collider left to pass.
  world_.DestroyBody(c.body_, c.IsAlive() ? PairEnd::Exit : PairEnd::Silent);
  c.body_ = BodyId{};
  c.slot_ = -1;
  // The last record fills the gap, so removal needs no shifting. With 5 records and slot 1
  // leaving, record 4 moves to 1 and its collider's slot_ becomes 1. When the last one leaves
  // there is nothing to move.
  if (slot + 1 != records_.size()) {
    records_[slot] = std::move(records_.back());
    records_[slot].collider->slot_ = static_cast<int>(slot);
  }
  records_.pop_back();
  typesDirty_ = true;  // the first collider of a Rigidbody's object may have changed
  dirty_ = true;
}

void PhysicsSystem::Attach(Rigidbody& rb) {
  if (rb.slot_ >= 0) return;
  rb.slot_ = static_cast<int>(bodies_.size());
  bodies_.push_back(&rb);
  // There is no earlier accepted mass to fall back on here, so 1 kg is kept.
  if (!Rigidbody::kMassLimit.Admits(rb.mass)) RefuseMass(rb, 1.0f);
  // The applied values start equal to the fields, so FixedStep pushes only later changes. The
  // starting values reach a dynamic body through Create or ApplyTypes, which read the fields
  // directly.
  rb.appliedMass_ = rb.mass;
  rb.appliedKinematic_ = rb.isKinematic;
  rb.appliedGravity_ = rb.useGravity;
  rb.appliedFreeze_ = rb.freezeRotation;
  typesDirty_ = dirty_ = true;
}

void PhysicsSystem::Detach(Rigidbody& rb) {
  if (rb.slot_ < 0) return;
  const auto slot = static_cast<std::size_t>(rb.slot_);
  rb.slot_ = -1;
  if (slot + 1 != bodies_.size()) {
    bodies_[slot] = bodies_.back();
    bodies_[slot]->slot_ = static_cast<int>(slot);
  }
  bodies_.pop_back();
  typesDirty_ = dirty_ = true;
}

// The object's own Rigidbody decides before those of its ancestors. With a non-kinematic
// Rigidbody, a box and then a sphere on one object, the box is dynamic and the sphere kinematic,
// as is a collider on a child without its own Rigidbody. Meshes get no special treatment here:
// Create and ApplyTypes turn a dynamic mesh into a kinematic one.
BodyType PhysicsSystem::DesiredType(const Collider& c) const {
  const GameObject& go = c.gameObject();
  if (Rigidbody* rb = EnabledRigidbody(go)) {
    if (FirstEnabledCollider(go) == &c && !rb->isKinematic) return BodyType::Dynamic;
    return BodyType::Kinematic;
  }
  for (const GameObject* p = go.parent(); p; p = p->parent())
    if (EnabledRigidbody(*p)) return BodyType::Kinematic;
  return BodyType::Static;
}

// The nearest enabled Rigidbody, from the object itself upwards, names the group; 0 means there is
// none.
std::uint64_t PhysicsSystem::GroupOf(const Collider& c) const {
  for (const GameObject* g = &c.gameObject(); g; g = g->parent())
    if (Rigidbody* rb = EnabledRigidbody(*g)) return Pack(rb->id());
  return 0;
}

// Reads everything afresh from the components, so it serves a new record and a retry after a
// refusal alike.
void PhysicsSystem::Create(Record& r) {
  Collider& c = *r.collider;
  Transform& t = c.transform();
  r.scale = t.lossyScale();
  r.shape = c.Shape(r.scale);
  r.type = DesiredType(c);
  r.group = GroupOf(c);
  r.trigger = c.isTrigger;
  r.layer = c.gameObject().layer();
  BodyDef def;
  def.shape = r.shape;
  def.type = r.type;
  def.position = t.position();
  def.rotation = t.rotation();
  def.isTrigger = r.trigger;
  def.layer = r.layer;
  def.userData = Pack(r.id);
  def.group = r.group;
  if (r.type == BodyType::Dynamic) {
    // Not null: DesiredType answers Dynamic only when this same object has an enabled Rigidbody.
    Rigidbody* rb = EnabledRigidbody(c.gameObject());
    def.mass = rb->mass;
    def.useGravity = rb->useGravity;
    def.freezeRotation = rb->freezeRotation;
    if (def.shape.type == ShapeType::Mesh) {
      Log::Warning("'" + c.gameObject().name() + "': a mesh collider cannot be simulated; its Rigidbody moves it kinematically");
      // The record changes along with the definition; left at Dynamic, it would make WriteBack
      // overwrite the transform that is meant to drive this body.
      def.type = r.type = BodyType::Kinematic;
    }
  }
  std::string error;
  c.body_ = r.body = world_.CreateBody(def, &error);
  r.noted = Transform::Now();
  r.refused = c.body_.IsNull();
  if (r.refused) Log::Warning("'" + c.gameObject().name() + "': collider left out of the physics world: " + error);
}

void PhysicsSystem::ApplyTypes() {
  if (!typesDirty_) return;
  typesDirty_ = false;
  for (Record& r : records_) {
    // A record without a body needs nothing here, as Create works out its type and group when it
    // makes one.
    if (r.collider->body_.IsNull()) continue;
    if (const std::uint64_t group = GroupOf(*r.collider); group != r.group) world_.SetGroup(r.collider->body_, r.group = group);
    BodyType want = DesiredType(*r.collider);
    if (want == BodyType::Dynamic && r.shape.type == ShapeType::Mesh) {
      want = BodyType::Kinematic;
      // Warns on the switch only. A static mesh that gains a Rigidbody is logged once; on later
      // passes it is already kinematic and stays quiet.
      if (r.type != want)
        Log::Warning("'" + r.collider->gameObject().name() + "': a mesh collider cannot be simulated; its Rigidbody moves it kinematically");
    }
    if (want == r.type) continue;
    world_.SetType(r.collider->body_, want);
    r.type = want;
    if (want == BodyType::Dynamic) {
      // The body may have been created static or kinematic, in which case Create gave it no mass,
      // gravity or rotation settings, so they are handed over now.
      Rigidbody* rb = EnabledRigidbody(r.collider->gameObject());
      world_.SetMass(r.collider->body_, rb->mass);
      world_.SetUseGravity(r.collider->body_, rb->useGravity);
      world_.SetFreezeRotation(r.collider->body_, rb->freezeRotation);
    }
  }
}

// Compares shapes at the recorded scale, so that only edits to the collider's own fields show up
// here; a change of the object's scale is handled in SyncMoved.
void PhysicsSystem::SyncFields(Record& r) {
  Collider& c = *r.collider;
  // A mesh is compared by its counts: copying it every step would cost more than it saves.
  bool shapeChanged;
  ShapeDef shape;
  if (const auto* mesh = dynamic_cast<const MeshCollider*>(&c)) {
    // Moving vertices without changing their number goes unnoticed: a mesh of 8 vertices and 36
    // indices keeps its shape in the world until one of those counts differs.
    shapeChanged = mesh->vertices.size() != r.shape.vertices.size() || mesh->triangles.size() != r.shape.indices.size();
    if (shapeChanged) shape = c.Shape(r.scale);
  } else {
    shape = c.Shape(r.scale);
    shapeChanged = !(shape == r.shape);
  }
  // A refused record has no body to reshape, so a changed shape goes through Create again. The
  // record holds the refused shape, which keeps an unchanged one from being retried and logged at
  // each step.
  if (r.refused) {
    if (shapeChanged) Create(r);
    return;
  }
  if (shapeChanged) SetShape(r, std::move(shape));
}

void PhysicsSystem::SetShape(Record& r, ShapeDef shape) {
  std::string error;
  if (!world_.SetShape(r.collider->body_, shape, &error))
    Log::Warning("'" + r.collider->gameObject().name() + "': collider shape refused, the last one kept: " + error);
  // Noted even when refused: logged once, tried again when the collider's shape changes.
  r.shape = std::move(shape);
}

void PhysicsSystem::SyncMoved() {
  const std::uint64_t now = Transform::Now();
  // Lets repeated queries return at once when nothing is pending and no transform has changed
  // since the last sync.
  if (!dirty_ && now == lastNow_) return;
  // Types come before poses, because the choice between MoveKinematic and SetPose below depends on
  // the record's type.
  ApplyTypes();
  for (Record& r : records_) {
    Collider& c = *r.collider;
    if (c.body_.IsNull()) {
      if (!r.refused) Create(r);
      continue;
    }
    Transform& t = c.transform();
    // Both stamps are compared with the moment of the last push: noted at 40 and a change at 43
    // means push, a change at 38 is already in the world.
    if (t.worldChangeStamp() > r.noted) {
      const glm::vec3 scale = t.lossyScale();
      // The scale is part of the shape, so only a changed scale calls for rebuilding it; plain
      // moves skip that cost.
      if (scale != r.scale) {
        r.scale = scale;
        SetShape(r, c.Shape(scale));
      }
      // A kinematic body travels a move (it pushes what is in the way at its speed); a jump,
      // or any other body, is teleported.
      if (r.type == BodyType::Kinematic && t.worldTeleportStamp() <= r.noted) world_.MoveKinematic(c.body_, t.position(), t.rotation());
      else world_.SetPose(c.body_, t.position(), t.rotation());
      r.noted = Transform::Now();
    }
    if (c.gameObject().layer() != r.layer) world_.SetLayer(c.body_, r.layer = c.gameObject().layer());
    if (c.isTrigger != r.trigger) world_.SetTrigger(c.body_, r.trigger = c.isTrigger);
  }
  dirty_ = false;
  lastNow_ = Transform::Now();
}

// Fields are gathered first, then SyncMoved applies types and poses, and only then does the world
// step, so that a step runs on the current component state. WriteBack has to follow the step to
// pick up its results.
void PhysicsSystem::FixedStep(float step) {
  for (Rigidbody* rb : bodies_) {
    if (rb->isKinematic != rb->appliedKinematic_) {
      rb->appliedKinematic_ = rb->isKinematic;
      // Only flagged here; ApplyTypes, called from SyncMoved below, makes the switch for all of
      // the object's colliders together.
      typesDirty_ = true;
    }
    Collider* main = rb->collider();
    // Null when the Rigidbody has no collider or its collider has no body yet. The applied values
    // are still updated, and Create reads the fields themselves when it makes a dynamic body.
    const BodyId body = main ? main->body_ : BodyId{};
    if (rb->mass != rb->appliedMass_) {
      if (!Rigidbody::kMassLimit.Admits(rb->mass)) RefuseMass(*rb, rb->appliedMass_);
      else world_.SetMass(body, rb->appliedMass_ = rb->mass);
    }
    if (rb->useGravity != rb->appliedGravity_) world_.SetUseGravity(body, rb->appliedGravity_ = rb->useGravity);
    if (rb->freezeRotation != rb->appliedFreeze_) world_.SetFreezeRotation(body, rb->appliedFreeze_ = rb->freezeRotation);
  }
  for (Record& r : records_)
    if (!r.collider->body_.IsNull() || r.refused) SyncFields(r);
  // Forces the sync past its early return: isTrigger is a plain field, and changing it moves no
  // transform stamp.
  dirty_ = true;
  SyncMoved();
  world_.Step(step);
  WriteBack();
}

void PhysicsSystem::WriteBack() {
  for (Record& r : records_) {
    // Static and kinematic bodies take their pose from the transform, so only dynamic ones have
    // anything to return.
    if (r.type != BodyType::Dynamic || r.collider->body_.IsNull()) continue;
    Transform& t = r.collider->transform();
    t.SetPosition(world_.GetPosition(r.collider->body_));
    t.SetRotation(world_.GetRotation(r.collider->body_));
    r.noted = Transform::Now();  // its own pose is no teleport
  }
}

void PhysicsSystem::AfterFixed() {
  // Copied: a handler may disable colliders, which queues exits for the next step.
  const std::vector<PhysicsEvent> events(world_.events().begin(), world_.events().end());
  for (const PhysicsEvent& e : events) Deliver(e);
}

void PhysicsSystem::Deliver(const PhysicsEvent& e) {
  Collider* a = ResolveCollider(e.userA);
  Collider* b = ResolveCollider(e.userB);
  if (!a || !b) return;  // a side was destroyed since the step
  // Counts an event once, however many components receive it, and leaves out those dropped above.
  ++delivered_;
  const std::uint64_t ua = e.userA, ub = e.userB;
  // Holds ids and resolves them on each call, because any handler may destroy either collider in
  // the middle of a delivery.
  auto bothLive = [ua, ub] { return ResolveCollider(ua) && ResolveCollider(ub); };
  switch (e.kind) {
    case PhysicsEventKind::TriggerEnter:
    case PhysicsEventKind::TriggerExit: {
      const bool enter = e.kind == PhysicsEventKind::TriggerEnter;
      auto to = [&](Collider& self, std::uint64_t other) {
        Send(self.gameObject(), bothLive, [&](Component& c) {
          // Not null here: Send asks bothLive immediately before each call.
          Collider* o = ResolveCollider(other);
          if (enter) c.OnTriggerEnter(*o);
          else c.OnTriggerExit(*o);
        });
      };
      to(*a, ub);
      // The first side's handlers may have destroyed this collider, so the earlier pointer cannot
      // be reused.
      if ((b = ResolveCollider(ub))) to(*b, ua);
      break;
    }
    case PhysicsEventKind::CollisionEnter: {
      auto view = [&](bool fromA) {
        Collision c;
        Collider* self = ResolveCollider(fromA ? ua : ub);
        Collider* other = ResolveCollider(fromA ? ub : ua);
        c.collider = Handle<Collider>(other);
        c.ownCollider = Handle<Collider>(self);
        if (other) c.rigidbody = Handle<Rigidbody>(EnabledRigidbody(other->gameObject()));
        // The event's velocity is as side a sees it. If b moves at (-3,0,0) towards a resting a,
        // then a receives (-3,0,0) and b receives (3,0,0).
        c.relativeVelocity = fromA ? e.relativeVelocity : -e.relativeVelocity;
        // For b, each point is shifted along the normal by the separation to land on a's surface.
        // A point (0,0,0) with normal (0,1,0) and separation -0.1 becomes (0,-0.1,0) with normal
        // (0,-1,0).
        for (const ContactPointData& p : e.contacts) {
          // The world gives points on b's surface with normals towards a.
          if (fromA) c.contacts.push_back(ContactPoint{p.point, p.normal, p.separation});
          else c.contacts.push_back(ContactPoint{p.point + p.normal * p.separation, -p.normal, p.separation});
        }
        return c;
      };
      const Collision forA = view(true);
      Send(a->gameObject(), bothLive, [&](Component& c) { c.OnCollisionEnter(forA); });
      if ((b = ResolveCollider(ub))) {
        const Collision forB = view(false);
        Send(b->gameObject(), bothLive, [&](Component& c) { c.OnCollisionEnter(forB); });
      }
      break;
    }
  }
}

// Walks backwards so that the record moved into a gap comes from the part already checked; its
// collider still resolves, and its slot_ can be written. The dead record's own collider pointer is
// not followed, which is why the body id is taken from the record.
void PhysicsSystem::Destroyed(std::span<const ObjectId> ids) {
  (void)ids;
  // Colliders leave at their OnDisable; one freed without it (never enabled) has no record.
  for (std::size_t i = records_.size(); i-- > 0;)
    if (!Object::Resolve(records_[i].id)) {
      world_.DestroyBody(records_[i].body, PairEnd::Silent);  // the collider itself is freed
      if (i + 1 != records_.size()) {
        records_[i] = std::move(records_.back());
        records_[i].collider->slot_ = static_cast<int>(i);
      }
      records_.pop_back();
    }
}

}  // namespace engine
