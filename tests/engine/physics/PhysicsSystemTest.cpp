// The engine's physics through its components: trigger and contact events delivered after the
// fixed step to both objects, the ends of a pair when a side is disabled or destroyed, moves
// by code seen by the next step and query, and rigid bodies added at run time.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "tests/engine/core/Probe.hpp"

namespace engine::test {
namespace {

// Writes "Self.enter(Other)", "Self.exit(Other)" and "Self.hit(Other)" to a journal.
class Listener : public Behaviour {
 public:
  Journal* journal = nullptr;
  std::function<void(Collider&)> onEnter;
  glm::vec3 lastNormal{0.0f};

  void OnTriggerEnter(Collider& other) override {
    journal->Add(name() + ".enter(" + other.name() + ")");
    if (onEnter) onEnter(other);
  }
  void OnTriggerExit(Collider& other) override { journal->Add(name() + ".exit(" + other.name() + ")"); }
  void OnCollisionEnter(const Collision& c) override {
    journal->Add(name() + ".hit(" + c.gameObject()->name() + ")");
    lastNormal = c.contacts.at(0).normal;
  }
};

class PhysicsSystemTest : public ::testing::Test {
 protected:
  Engine e;
  Journal journal;

  GameObject* Zone(const glm::vec3& at = glm::vec3(0.0f)) {
    GameObject* go = e.CreateObject("Zone");
    go->transform().SetPosition(at);
    auto* box = go->AddComponent<BoxCollider>();
    box->size = glm::vec3(2.0f);
    box->isTrigger = true;
    go->AddComponent<Listener>()->journal = &journal;
    return go;
  }
  enum class Body { None, Kinematic, Dynamic };
  GameObject* Mover(const std::string& name, const glm::vec3& at, Body body) {
    GameObject* go = e.CreateObject(name);
    go->transform().SetPosition(at);
    go->AddComponent<SphereCollider>()->radius = 0.5f;
    if (body != Body::None) {
      auto* rb = go->AddComponent<Rigidbody>();
      rb->isKinematic = body == Body::Kinematic;
      rb->useGravity = false;
    }
    go->AddComponent<Listener>()->journal = &journal;
    return go;
  }
  // One frame of exactly one fixed step; what was delivered in it.
  std::string Step() {
    journal.calls.clear();
    e.Tick(e.time().fixedDeltaTime);
    return journal.Joined();
  }
  // The same, in name order: which pair's side hears first follows the bodies' order.
  std::string StepSorted() {
    journal.calls.clear();
    e.Tick(e.time().fixedDeltaTime);
    std::sort(journal.calls.begin(), journal.calls.end());
    return journal.Joined();
  }
};

TEST_F(PhysicsSystemTest, TriggerEnterExitTable) {
  enum class Then { Stay, Leave, DisableCollider, Deactivate, Destroy, TriggerOff };
  struct Case {
    const char* what;
    Body body;
    glm::vec3 at;
    Then then;
    const char* first;
    const char* second;
  };
  const glm::vec3 nearMiss(1.35f, 1.35f, 1.35f);  // bounding boxes overlap, shapes do not
  const glm::vec3 graze(1.49f, 0, 0);
  const std::vector<Case> cases{
      {"kinematic inside", Body::Kinematic, {0, 0, 0}, Then::Stay, "M.enter(Zone) Zone.enter(M)", ""},
      {"dynamic grazes", Body::Dynamic, graze, Then::Stay, "M.enter(Zone) Zone.enter(M)", ""},
      {"near miss inside the bounds", Body::Kinematic, nearMiss, Then::Stay, "", ""},
      {"near miss, dynamic", Body::Dynamic, nearMiss, Then::Stay, "", ""},
      {"static collider: no rigid body, no pair", Body::None, {0, 0, 0}, Then::Stay, "", ""},
      {"kinematic leaves (moved by code)", Body::Kinematic, {0, 0, 0}, Then::Leave, "M.enter(Zone) Zone.enter(M)",
       "M.exit(Zone) Zone.exit(M)"},
      {"dynamic leaves (moved by code)", Body::Dynamic, graze, Then::Leave, "M.enter(Zone) Zone.enter(M)",
       "M.exit(Zone) Zone.exit(M)"},
      {"collider disabled: both hear the exit", Body::Kinematic, {0, 0, 0}, Then::DisableCollider,
       "M.enter(Zone) Zone.enter(M)", "M.exit(Zone) Zone.exit(M)"},
      {"object deactivated: the zone hears the exit", Body::Dynamic, {0, 0, 0}, Then::Deactivate,
       "M.enter(Zone) Zone.enter(M)", "Zone.exit(M)"},
      {"object destroyed: nobody hears", Body::Kinematic, {0, 0, 0}, Then::Destroy, "M.enter(Zone) Zone.enter(M)", ""},
      {"zone's trigger switched off", Body::Kinematic, {0, 0, 0}, Then::TriggerOff, "M.enter(Zone) Zone.enter(M)",
       "M.exit(Zone) Zone.exit(M)"},
  };
  for (const Case& c : cases) {
    Handle<GameObject> zone = Zone();
    Handle<GameObject> mover = Mover("M", c.at, c.body);
    EXPECT_EQ(StepSorted(), c.first) << c.what;
    switch (c.then) {
      case Then::Stay: break;
      case Then::Leave: mover->transform().SetPosition({6, 0, 0}); break;
      case Then::DisableCollider: mover->GetComponent<Collider>()->SetEnabled(false); break;
      case Then::Deactivate: mover->SetActive(false); break;
      case Then::Destroy: e.Destroy(mover.Get()); break;
      case Then::TriggerOff: zone->GetComponent<Collider>()->isTrigger = false; break;
    }
    EXPECT_EQ(StepSorted(), c.second) << c.what;
    EXPECT_EQ(Step(), "") << c.what << ": nothing repeats";
    e.Destroy(zone.Get());
    e.Destroy(mover.Get());
    Step();
  }
}

TEST_F(PhysicsSystemTest, ReenabledColliderEntersAgain) {
  Zone();
  GameObject* mover = Mover("M", {0, 0, 0}, Body::Kinematic);
  Step();
  mover->SetActive(false);
  mover->SetActive(true);  // back before the step: the pair ended and starts afresh
  // The trigger's side first; M is active again when the exit is delivered, so it hears it too.
  EXPECT_EQ(Step(), "Zone.exit(M) M.exit(Zone) Zone.enter(M) M.enter(Zone)");
}

TEST_F(PhysicsSystemTest, ReceiverDestroyedEarlierInTheBatchIsSkipped) {
  GameObject* zone = Zone();
  GameObject* first = Mover("A", {-0.5f, 0, 0}, Body::Kinematic);
  GameObject* second = Mover("B", {0.5f, 0, 0}, Body::Kinematic);
  (void)first;
  // The zone removes whichever it does not meet first, before that one's own events.
  zone->GetComponent<Listener>()->onEnter = [&](Collider& c) {
    e.Destroy(&c.gameObject() == first ? second : first);
  };
  const std::string got = Step();
  // Exactly one mover took part: its pair with the zone, in both directions.
  const bool aFirst = got.find("Zone.enter(A)") == 0;
  EXPECT_EQ(got, aFirst ? "Zone.enter(A) A.enter(Zone)" : "Zone.enter(B) B.enter(Zone)");
}

TEST_F(PhysicsSystemTest, CollisionEnterReachesBothWithNormalsTowardsEach) {
  GameObject* floor = e.CreateObject("Floor");
  floor->AddComponent<BoxCollider>()->size = {10, 1, 10};
  auto* floorListener = floor->AddComponent<Listener>();
  floorListener->journal = &journal;
  GameObject* ball = Mover("Ball", {0, 1.5f, 0}, Body::Dynamic);
  ball->GetComponent<Rigidbody>()->useGravity = true;
  std::string all;
  for (int i = 0; i < 60; ++i) all += StepSorted();
  EXPECT_EQ(all, "Ball.hit(Floor) Floor.hit(Ball)");
  EXPECT_GT(ball->GetComponent<Listener>()->lastNormal.y, 0.9f);  // out of the floor, to the ball
  EXPECT_LT(floorListener->lastNormal.y, -0.9f);                  // out of the ball, to the floor
  EXPECT_NEAR(ball->transform().position().y, 1.0f, 0.02f);       // the pose came back to the transform
}

TEST_F(PhysicsSystemTest, QueriesSeeTransformsWhereTheyAreNow) {
  GameObject* wall = e.CreateObject("Wall");
  wall->transform().SetPosition({5, 0, 0});
  wall->AddComponent<BoxCollider>()->size = {1, 4, 4};
  RaycastHit hit;
  // Made and placed this frame, no step yet.
  ASSERT_TRUE(Physics::Raycast(e, {0, 0, 0}, {1, 0, 0}, hit, 100.0f));
  EXPECT_EQ(hit.gameObject(), wall);
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  wall->transform().SetPosition({0, 0, 5});  // moved by code: teleported before the next query
  EXPECT_FALSE(Physics::Raycast(e, {0, 0, 0}, {1, 0, 0}, 100.0f));
  ASSERT_TRUE(Physics::Linecast(e, {0, 0, 0}, {0, 0, 10}, &hit));
  EXPECT_NEAR(hit.point.z, 3.0f, 1e-3f);
  // A parent's move counts.
  GameObject* parent = e.CreateObject("Parent");
  wall->SetParent(parent);
  parent->transform().SetPosition({0, 10, 0});
  EXPECT_FALSE(Physics::Linecast(e, {0, 0, 0}, {0, 0, 10}));
  EXPECT_TRUE(Physics::Linecast(e, {0, 10, 0}, {0, 10, 10}));
  // Bounds follow too.
  EXPECT_NEAR(wall->GetComponent<Collider>()->bounds().center.y, 10.0f, 1e-4f);
  EXPECT_TRUE(wall->GetComponent<Collider>()->bounds().Contains({0, 11.9f, 5}));
}

TEST_F(PhysicsSystemTest, CastMendsTable) {
  GameObject* wall = e.CreateObject("Wall");
  wall->transform().SetPosition({5000, 0, 0});
  wall->AddComponent<BoxCollider>()->size = {1, 4, 4};
  struct Case {
    const char* what;
    glm::vec3 from, direction;
    float length;
    bool hits;
  };
  const std::vector<Case> cases{
      {"unlimited ray reaches 5 km", {0, 0, 0}, {1, 0, 0}, std::numeric_limits<float>::infinity(), true},
      {"unlimited is 10 km, not more", {-6000, 0, 0}, {1, 0, 0}, std::numeric_limits<float>::infinity(), false},
      {"zero-length cast inside the wall's reach", {4999.5f, 0, 0}, {1, 0, 0}, 0.0f, false},
      {"zero direction", {4000, 0, 0}, {0, 0, 0}, 5000.0f, false},
  };
  for (const Case& c : cases) EXPECT_EQ(Physics::Raycast(e, c.from, c.direction, c.length), c.hits) << c.what;
  EXPECT_FALSE(Physics::Linecast(e, {4999.4f, 0, 0}, {4999.4f, 0, 0})) << "a line cast from a point to itself";
}

TEST_F(PhysicsSystemTest, RigidbodyAddedAtRunTimeTakesAnImpulse) {
  // As a thrown copy: the collider first, the body and its push afterwards in the same frame.
  GameObject* thrown = e.CreateObject("Knife");
  thrown->AddComponent<BoxCollider>()->size = {0.1f, 0.1f, 0.5f};
  Step();
  auto* rb = thrown->AddComponent<Rigidbody>();
  rb->mass = 2.0f;
  rb->useGravity = false;
  rb->AddForce({8, 0, 0}, ForceMode::Impulse);
  EXPECT_NEAR(rb->velocity().x, 4.0f, 1e-3f);
  for (int i = 0; i < 50; ++i) Step();
  EXPECT_NEAR(thrown->transform().position().x, 4.0f, 0.1f);
  rb->isKinematic = true;  // switched at run time: it stops and stays
  Step();
  const float x = thrown->transform().position().x;
  for (int i = 0; i < 10; ++i) Step();
  EXPECT_EQ(thrown->transform().position().x, x);
  EXPECT_EQ(rb->velocity(), glm::vec3(0.0f));
}

TEST_F(PhysicsSystemTest, DestroyedCollidersReleaseTheirBodies) {
  PhysicsWorld& world = PhysicsSystem::Of(e).world();
  GameObject* a = Mover("A", {0, 0, 0}, Body::Dynamic);
  GameObject* b = Mover("B", {3, 0, 0}, Body::None);
  Step();
  EXPECT_EQ(world.bodyCount(), 2u);
  const BodyId id = a->GetComponent<Collider>()->body();
  e.Destroy(a);
  e.Destroy(b->GetComponent<Collider>());
  Step();
  EXPECT_EQ(world.bodyCount(), 0u);
  EXPECT_FALSE(world.IsValid(id));
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

class RigidbodyTest : public ::testing::Test {
 protected:
  Engine e;
  Rigidbody* Ball(const glm::vec3& at) {
    GameObject* go = e.CreateObject("Ball");
    go->transform().SetPosition(at);
    go->AddComponent<SphereCollider>()->radius = 0.5f;
    return go->AddComponent<Rigidbody>();
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) e.Tick(e.time().fixedDeltaTime);
  }
};

TEST_F(RigidbodyTest, FieldsAndPushesTable) {
  struct Case {
    const char* what;
    float mass;
    bool useGravity;
    std::function<void(Rigidbody&)> push;
    glm::vec3 velocityAfterOneSecond;
  };
  const std::vector<Case> cases{
      {"falls with gravity", 1.0f, true, [](Rigidbody&) {}, {0, -9.81f, 0}},
      {"floats without", 1.0f, false, [](Rigidbody&) {}, {0, 0, 0}},
      {"impulse over mass", 4.0f, false, [](Rigidbody& rb) { rb.AddForce({8, 0, 0}, ForceMode::Impulse); }, {2, 0, 0}},
      {"a force lasts one step", 2.0f, false, [](Rigidbody& rb) { rb.AddForce({100, 0, 0}); }, {100 * 0.02f / 2, 0, 0}},
      {"velocity set", 1.0f, false, [](Rigidbody& rb) { rb.SetVelocity({0, 0, 3}); }, {0, 0, 3}},
  };
  for (const Case& c : cases) {
    Rigidbody* rb = Ball({0, 100, 0});
    rb->mass = c.mass;
    rb->useGravity = c.useGravity;
    c.push(*rb);
    Steps(50);
    EXPECT_NEAR(glm::length(rb->velocity() - c.velocityAfterOneSecond), 0.0f, 0.05f) << c.what;
    e.Destroy(&rb->gameObject());
    Steps(1);
  }
}

TEST_F(RigidbodyTest, FrozenRotationIsNotTurned) {
  Rigidbody* free = Ball({0, 0, 0});
  Rigidbody* frozen = Ball({5, 0, 0});
  frozen->freezeRotation = true;
  free->useGravity = frozen->useGravity = false;
  Steps(1);
  free->SetAngularVelocity({0, 3, 0});
  frozen->SetAngularVelocity({0, 3, 0});
  Steps(10);
  EXPECT_GT(glm::length(free->angularVelocity()), 2.9f);
  EXPECT_EQ(frozen->angularVelocity(), glm::vec3(0.0f));
  EXPECT_EQ(frozen->transform().rotation(), glm::quat(1, 0, 0, 0));
  EXPECT_NE(free->transform().rotation(), glm::quat(1, 0, 0, 0));
}

TEST_F(RigidbodyTest, CodeWritingTheTransformTeleportsTheBody) {
  Rigidbody* rb = Ball({0, 10, 0});
  Steps(25);  // falling
  const float fallen = rb->transform().position().y;
  EXPECT_LT(fallen, 9.0f);
  rb->transform().SetPosition({3, 50, 0});  // code moves it: the body follows, keeps its speed
  Steps(1);
  EXPECT_NEAR(rb->transform().position().x, 3.0f, 1e-4f);
  EXPECT_GT(rb->transform().position().y, 49.0f);
  EXPECT_LT(rb->velocity().y, -4.0f);
}

TEST_F(RigidbodyTest, ChildCollidersOfABodyFollowIt) {
  Rigidbody* rb = Ball({0, 10, 0});
  GameObject* fist = e.CreateObject("Fist", &rb->gameObject());
  fist->transform().SetLocalPosition({1, 0, 0});
  auto* box = fist->AddComponent<BoxCollider>();
  box->size = glm::vec3(0.2f);
  box->isTrigger = true;
  Steps(25);
  EXPECT_EQ(PhysicsSystem::Of(e).world().GetType(box->body()), BodyType::Kinematic);
  RaycastHit hit;
  const glm::vec3 at = fist->transform().position();
  ASSERT_TRUE(Physics::Raycast(e, at + glm::vec3(0, 0, -5), {0, 0, 1}, hit, 10.0f));
  EXPECT_EQ(hit.gameObject(), fist);
  EXPECT_LT(at.y, 9.0f);
}

}  // namespace
}  // namespace engine::test

#include "engine/core/Log.hpp"
#include "engine/physics/MeshCollider.hpp"

namespace engine::test {
namespace {

TEST(PhysicsRefusalTest, BadMeshFromCodeIsRefusedOnceAndTakenWhenMended) {
  Engine e;
  LogCapture log;
  GameObject* go = e.CreateObject("Ramp");
  auto* mesh = go->AddComponent<MeshCollider>();
  mesh->vertices = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
  mesh->triangles = {0, 1, 7};
  for (int i = 0; i < 3; ++i) e.Tick(0.02f);
  EXPECT_TRUE(mesh->body().IsNull());
  EXPECT_EQ(log.Count("collider left out of the physics world: mesh index 7 outside the 3 vertices"), 1u);
  EXPECT_FALSE(Physics::Raycast(e, {0.2f, 5, 0.2f}, {0, -1, 0}, 10.0f));
  mesh->triangles = {0, 1, 2, 0, 2, 1};  // both faces
  e.Tick(0.02f);
  EXPECT_FALSE(mesh->body().IsNull());
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(e, {0.2f, 5, 0.2f}, {0, -1, 0}, hit, 10.0f));
  EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
  // A dynamic mesh is no body Bullet can simulate: it moves kinematically, and says so.
  go->AddComponent<Rigidbody>();
  e.Tick(0.02f);
  EXPECT_EQ(PhysicsSystem::Of(e).world().GetType(mesh->body()), BodyType::Kinematic);
  EXPECT_EQ(log.Count("a mesh collider cannot be simulated"), 1u);
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

TEST(PhysicsGroupTest, OneBodysCollidersNeverMeetEachOther) {
  Engine e;
  Journal journal;
  GameObject* hero = e.CreateObject("Hero");
  hero->AddComponent<SphereCollider>()->radius = 0.5f;
  auto* reach = hero->AddComponent<BoxCollider>();  // overlaps the body: a second collider on it
  reach->size = glm::vec3(2.0f);
  auto* rb = hero->AddComponent<Rigidbody>();
  rb->useGravity = false;
  hero->AddComponent<Listener>()->journal = &journal;
  GameObject* fist = e.CreateObject("Fist", hero);
  auto* trigger = fist->AddComponent<SphereCollider>();
  trigger->radius = 0.3f;
  trigger->isTrigger = true;
  fist->AddComponent<Listener>()->journal = &journal;
  for (int i = 0; i < 10; ++i) e.Tick(0.02f);
  EXPECT_EQ(journal.Joined(), "");
  EXPECT_EQ(rb->velocity(), glm::vec3(0.0f));  // not pushed by its own kinematic collider
  EXPECT_EQ(hero->transform().position(), glm::vec3(0.0f));
  // Without the body they are separate static colliders again... and still meet nobody:
  // two static colliders never do. A body brought in later groups them at once.
  e.Destroy(rb);
  e.Tick(0.02f);
  hero->AddComponent<Rigidbody>()->useGravity = false;
  for (int i = 0; i < 5; ++i) e.Tick(0.02f);
  EXPECT_EQ(journal.Joined(), "");
}

}  // namespace
}  // namespace engine::test
