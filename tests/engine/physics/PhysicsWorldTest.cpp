// The handle-based world without the scene graph: trigger pairs from the manifolds, body ids
// with generations, refusals of bad definitions, and masked casts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/physics/PhysicsWorld.hpp"

namespace engine::test {
namespace {

// Flattens an event list into one string in reporting order, so a single comparison checks the
// kinds, their number and their order. An empty list gives "", and a kind that is neither trigger
// enter nor trigger exit comes out as "hit".
std::string Kinds(std::span<const PhysicsEvent> events) {
  std::string out;
  for (const PhysicsEvent& e : events) {
    if (!out.empty()) out += ",";
    out += e.kind == PhysicsEventKind::TriggerEnter ? "enter" : e.kind == PhysicsEventKind::TriggerExit ? "exit" : "hit";
  }
  return out;
}

// Gravity is off so that a body stays where the test put it unless the test moves it or contacts
// push it. Tests that need a fall switch it back on. The userData of 7 adds up to 10 with the 3 of
// TriggerBox, which the enter/exit table relies on.
BodyDef Sphere(BodyType type, const glm::vec3& at, float radius = 0.5f) {
  BodyDef d;
  d.shape = ShapeDef::Sphere(radius);
  d.type = type;
  d.position = at;
  d.useGravity = false;
  d.userData = 7;
  return d;
}

// The box is given by half sizes, so its faces lie 1 unit either side of its position. The tables
// work out their overlap distances from that.
BodyDef TriggerBox(BodyType type) {
  BodyDef d;
  d.shape = ShapeDef::Box(glm::vec3(1.0f));
  d.type = type;
  d.isTrigger = true;
  d.useGravity = false;
  d.userData = 3;
  return d;
}

// Each case gets a fresh world and three steps: one to settle the starting overlap, one after the
// change named by `then`, and one that must be silent. The expected strings are in the format of
// Kinds, so "" means no event at all.
TEST(PhysicsWorldTest, TriggerEnterExitTable) {
  enum class Then { Stay, Leave, Disable, Destroy, TriggerOff };
  struct Case {
    const char* what;
    BodyType triggerType, otherType;
    glm::vec3 at;
    Then then;
    const char* first;   // events of the first step
    const char* second;  // events of the step after `then`
  };
  // The sphere's radius is 0.5, so its near side is at 1.49 - 0.5 = 0.99, just inside the box face
  // at 1.
  const float graze = 1.49f;  // 1 cm into the box
  // On each axis the sphere's bounds start at 1.35 - 0.5 = 0.85, inside the box. The nearest box
  // point is the corner (1, 1, 1), about 0.35 * 1.732 = 0.61 away, which is more than the radius
  // of 0.5. A world that reported on bounds alone would fail these rows.
  const glm::vec3 nearMiss(1.35f, 1.35f, 1.35f);  // the boxes overlap, the shapes do not
  const std::vector<Case> cases{
      {"kinematic enters a static trigger", BodyType::Static, BodyType::Kinematic, {0, 0, 0}, Then::Stay, "enter", ""},
      {"dynamic grazes a static trigger", BodyType::Static, BodyType::Dynamic, {graze, 0, 0}, Then::Stay, "enter", ""},
      {"kinematic trigger over a static collider", BodyType::Kinematic, BodyType::Static, {graze, 0, 0}, Then::Stay, "enter", ""},
      {"near miss inside the bounds", BodyType::Static, BodyType::Kinematic, nearMiss, Then::Stay, "", ""},
      {"near miss, dynamic", BodyType::Static, BodyType::Dynamic, nearMiss, Then::Stay, "", ""},
      {"two static bodies never meet", BodyType::Static, BodyType::Static, {0, 0, 0}, Then::Stay, "", ""},
      {"kinematic leaves", BodyType::Static, BodyType::Kinematic, {0, 0, 0}, Then::Leave, "enter", "exit"},
      {"dynamic leaves", BodyType::Static, BodyType::Dynamic, {0.5f, 0, 0}, Then::Leave, "enter", "exit"},
      {"static leaves a kinematic trigger", BodyType::Kinematic, BodyType::Static, {0, 0, 0}, Then::Leave, "enter", "exit"},
      {"disabled inside: exit", BodyType::Static, BodyType::Kinematic, {0, 0, 0}, Then::Disable, "enter", "exit"},
      {"destroyed inside: silent", BodyType::Static, BodyType::Dynamic, {0, 0, 0}, Then::Destroy, "enter", ""},
      {"trigger switched off: exit, then a contact", BodyType::Kinematic, BodyType::Dynamic, {0.5f, 0, 0}, Then::TriggerOff,
       "enter", "exit,hit"},
  };
  for (const Case& c : cases) {
    PhysicsWorld world;
    const BodyId trigger = world.CreateBody(TriggerBox(c.triggerType));
    const BodyId other = world.CreateBody(Sphere(c.otherType, c.at));
    ASSERT_TRUE(world.IsValid(trigger) && world.IsValid(other)) << c.what;
    world.Step(0.02f);
    EXPECT_EQ(Kinds(world.events()), c.first) << c.what;
    if (!world.events().empty()) {
      const PhysicsEvent& e = world.events()[0];
      // Which body of the pair comes out as a is left open, so both orders pass. The sum of the
      // user data below is independent of the order for the same reason.
      EXPECT_TRUE((e.a == trigger && e.b == other) || (e.a == other && e.b == trigger)) << c.what;
      EXPECT_EQ(e.userA + e.userB, 10u) << c.what;
    }
    switch (c.then) {
      case Then::Stay: break;
      // At x = 5 the sphere begins at 4.5, well clear of the box face at 1.
      case Then::Leave: world.SetPose(other, {5, 0, 0}, glm::quat(1, 0, 0, 0)); break;
      // The two destroy cases differ in the PairEnd argument alone: Exit makes the next step
      // report the end of the overlap although the body is already gone, Silent drops the pair
      // without an event.
      case Then::Disable: world.DestroyBody(other, PairEnd::Exit); break;
      case Then::Destroy: world.DestroyBody(other, PairEnd::Silent); break;
      // The bodies still overlap, so the same pair has to end as a trigger pair and start as a
      // solid one within a single step, with the exit listed before the hit.
      case Then::TriggerOff: world.SetTrigger(trigger, false); break;
    }
    world.Step(0.02f);
    EXPECT_EQ(Kinds(world.events()), c.second) << c.what;
    world.Step(0.02f);
    EXPECT_EQ(Kinds(world.events()), "") << c.what << ": nothing repeats";
  }
}

// The floor's box is shifted down by its half height, so its top is at y = 0. The zone spans y = 0
// to 2 and the ball of radius 0.5 starts at rest at y = 0.5, inside it. A pair dropped when the
// ball falls asleep would show up as an extra "exit;". Events of other kinds, such as the ball
// meeting the floor, add nothing to the string.
TEST(PhysicsWorldTest, ABodyAtRestInsideATriggerStaysInside) {
  PhysicsWorld world;
  BodyDef floor;
  floor.shape = ShapeDef::Box({10, 0.5f, 10}, {0, -0.5f, 0});
  world.CreateBody(floor);
  BodyDef zone = TriggerBox(BodyType::Static);
  zone.position = {0, 1, 0};
  world.CreateBody(zone);
  BodyDef ball = Sphere(BodyType::Dynamic, {0, 0.5f, 0});
  ball.useGravity = true;
  const BodyId id = world.CreateBody(ball);
  std::string all;
  for (int i = 0; i < 400; ++i) {  // long enough for the ball to fall asleep
    world.Step(0.02f);
    for (const PhysicsEvent& e : world.events())
      all += e.kind == PhysicsEventKind::TriggerEnter ? "enter;" : e.kind == PhysicsEventKind::TriggerExit ? "exit;" : "";
  }
  EXPECT_EQ(all, "enter;");
  EXPECT_NEAR(world.GetPosition(id).y, 0.5f, 0.02f);
}

// Kinematic bodies standing in the floor and in each other have nothing to solve or report:
// no pair reaches the narrowphase. A trigger or a dynamic body among them still makes pairs,
// and a kinematic trigger still hears the kinematic body it overlaps.
TEST(PhysicsWorldTest, SolidNonDynamicPairsAreNeverLookedAt) {
  PhysicsWorld world;
  BodyDef floor;
  floor.shape = ShapeDef::Box({10, 0.5f, 10}, {0, -0.5f, 0});
  world.CreateBody(floor);
  world.CreateBody(Sphere(BodyType::Kinematic, {0, 0.4f, 0}));
  world.CreateBody(Sphere(BodyType::Kinematic, {0.5f, 0.4f, 0}));
  world.Step(0.02f);
  // Both spheres reach 0.1 below the floor's top and their centres are 0.5 apart, so three
  // overlaps exist here. Checking the pair count as well as the events shows that the pairs are
  // left out, not merely unreported.
  EXPECT_EQ(world.pairCount(), 0u);
  EXPECT_EQ(Kinds(world.events()), "");

  BodyDef zone = TriggerBox(BodyType::Kinematic);
  zone.position = {0, 0.5f, 0};
  world.CreateBody(zone);  // overlaps the floor and both spheres
  world.Step(0.02f);
  EXPECT_EQ(world.pairCount(), 3u);
  EXPECT_EQ(Kinds(world.events()), "enter,enter,enter");

  // This sphere is 0.8 from the one at x = 0, less than the two radii together, and 1.3 from the
  // one at x = 0.5, so it misses that one. It adds three pairs to the three of the zone.
  world.CreateBody(Sphere(BodyType::Dynamic, {-0.8f, 0.4f, 0}));  // in the floor, a sphere and the zone
  world.Step(0.02f);
  EXPECT_EQ(world.pairCount(), 6u);
}

// The second body takes over the slot of the first, so both ids have the same index and differ in
// generation. The calls made with the old id must therefore leave the new body alone, including
// the second destroy, which would otherwise bring the body count to 0.
TEST(PhysicsWorldTest, StaleIdsAreInvalidAndIgnored) {
  PhysicsWorld world;
  const BodyId first = world.CreateBody(Sphere(BodyType::Dynamic, {0, 0, 0}));
  world.DestroyBody(first);
  const BodyId second = world.CreateBody(Sphere(BodyType::Dynamic, {3, 0, 0}));
  EXPECT_EQ(second.index, first.index);  // the slot is reused...
  EXPECT_FALSE(world.IsValid(first));    // ...under a new generation
  EXPECT_TRUE(world.IsValid(second));
  world.SetPose(first, {9, 9, 9}, glm::quat(1, 0, 0, 0));
  world.AddImpulse(first, {100, 0, 0});
  world.DestroyBody(first);
  // No step has run, so the position can be compared exactly.
  EXPECT_EQ(world.GetPosition(second), glm::vec3(3, 0, 0));
  EXPECT_EQ(world.bodyCount(), 1u);
  EXPECT_FALSE(world.IsValid(BodyId{}));
}

// Each definition is meant to break one rule, and the error text must contain the given fragment,
// so a refusal for another reason fails the case.
TEST(PhysicsWorldTest, BadDefinitionsAreRefusedTable) {
  struct Case {
    const char* what;
    BodyDef def;
    const char* mustSay;
  };
  BodyDef badIndex;
  badIndex.shape.type = ShapeType::Mesh;
  badIndex.shape.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
  badIndex.shape.indices = {0, 1, 3};
  // The copy keeps the three vertices but has two indices, both in range, so what is left to
  // refuse is the count. The dynamic mesh below likewise gets valid indices, so that its body type
  // is the reason.
  BodyDef partTriangle = badIndex;
  partTriangle.shape.indices = {0, 1};
  BodyDef dynamicMesh = badIndex;
  dynamicMesh.shape.indices = {0, 1, 2};
  dynamicMesh.type = BodyType::Dynamic;
  BodyDef noMass = Sphere(BodyType::Dynamic, {0, 0, 0});
  noMass.mass = 0.0f;
  BodyDef nanPose = Sphere(BodyType::Static, {std::nanf(""), 0, 0});
  BodyDef negative;
  negative.shape = ShapeDef::Box({1, -1, 1});
  const std::vector<Case> cases{
      {"index past the vertices", badIndex, "index 3 outside the 3 vertices"},
      {"part of a triangle", partTriangle, "whole number of triangles"},
      {"dynamic mesh", dynamicMesh, "mesh cannot be a dynamic body"},
      {"no mass", noMass, "mass"},
      {"pose not finite", nanPose, "pose"},
      {"negative size", negative, "not negative"},
  };
  PhysicsWorld world;
  for (const Case& c : cases) {
    // Declared inside the loop so that text from an earlier case cannot satisfy a later one.
    std::string error;
    EXPECT_TRUE(world.CreateBody(c.def, &error).IsNull()) << c.what;
    EXPECT_NE(error.find(c.mustSay), std::string::npos) << c.what << ": " << error;
  }
  EXPECT_EQ(world.bodyCount(), 0u);
}

// Three bodies stand in a row along +x, and their near faces give the expected distances: the
// trigger zone at 2 - 1 = 1, the wall at 5 - 0.5 = 4.5 and the enemy sphere at 8 - 0.5 = 7.5. Each
// has its own layer, 11, 12 and 9, so a mask can pick out one of them. The fixture is built anew
// for each test, so a test may move or add bodies freely.
class CastTest : public ::testing::Test {
 public:
  PhysicsWorld world;
  BodyId wall, zone, enemy;
  void SetUp() override {
    BodyDef w;
    w.shape = ShapeDef::Box({0.5f, 2, 2});
    w.position = {5, 0, 0};
    w.layer = 12;
    wall = world.CreateBody(w);
    BodyDef z = TriggerBox(BodyType::Static);
    z.position = {2, 0, 0};
    z.layer = 11;
    zone = world.CreateBody(z);
    BodyDef e = Sphere(BodyType::Kinematic, {8, 0, 0});
    e.layer = 9;
    enemy = world.CreateBody(e);
  }
};

TEST_F(CastTest, MaskedCastsTable) {
  struct Case {
    const char* what;
    glm::vec3 origin, direction;
    float length;
    std::uint32_t mask;
    QueryTriggers triggers;
    // A pointer to member lets a row name one of the fixture's ids and still leaves null free to
    // mean that nothing is hit.
    BodyId CastTest::*expected;  // null: no hit
    float distance;
  };
  const std::uint32_t all = kAllLayers;
  // All bits set except bit 11, the zone's layer.
  const std::uint32_t noZone = ~(1u << 11);
  const std::vector<Case> cases{
      {"nearest is the trigger", {0, 0, 0}, {1, 0, 0}, 100, all, QueryTriggers::Collide, &CastTest::zone, 1.0f},
      {"triggers ignored", {0, 0, 0}, {1, 0, 0}, 100, all, QueryTriggers::Ignore, &CastTest::wall, 4.5f},
      {"trigger layer masked out", {0, 0, 0}, {1, 0, 0}, 100, noZone, QueryTriggers::Collide, &CastTest::wall, 4.5f},
      {"only the enemy layer", {0, 0, 0}, {1, 0, 0}, 100, 1u << 9, QueryTriggers::Collide, &CastTest::enemy, 7.5f},
      {"direction not unit length", {0, 0, 0}, {0.25f, 0, 0}, 100, 1u << 12, QueryTriggers::Collide, &CastTest::wall, 4.5f},
      {"too short", {0, 0, 0}, {1, 0, 0}, 4.4f, 1u << 12, QueryTriggers::Collide, nullptr, 0},
      {"unlimited is long but finite", {0, 0, 0}, {1, 0, 0}, std::numeric_limits<float>::infinity(), 1u << 9,
       QueryTriggers::Collide, &CastTest::enemy, 7.5f},
      {"zero length hits nothing", {2, 0, 0}, {1, 0, 0}, 0.0f, all, QueryTriggers::Collide, nullptr, 0},
      {"zero direction hits nothing", {4.5f, 0, 0}, {0, 0, 0}, 10.0f, all, QueryTriggers::Collide, nullptr, 0},
      {"negative length hits nothing", {0, 0, 0}, {1, 0, 0}, -5.0f, all, QueryTriggers::Collide, nullptr, 0},
      {"NaN origin hits nothing", {std::nanf(""), 0, 0}, {1, 0, 0}, 10.0f, all, QueryTriggers::Collide, nullptr, 0},
      {"empty mask", {0, 0, 0}, {1, 0, 0}, 100, 0u, QueryTriggers::Collide, nullptr, 0},
      {"backwards from beyond", {20, 0, 0}, {-1, 0, 0}, 100, all, QueryTriggers::Ignore, &CastTest::enemy, 11.5f},
  };
  for (const Case& c : cases) {
    auto hit = world.Raycast(c.origin, c.direction, c.length, c.mask, c.triggers);
    if (!c.expected) {
      EXPECT_FALSE(hit.has_value()) << c.what;
      continue;
    }
    ASSERT_TRUE(hit.has_value()) << c.what;
    EXPECT_EQ(hit->body, this->*c.expected) << c.what;
    // The distance is in world units and not in multiples of the direction: the row with direction
    // 0.25 expects 4.5, not 18. The backwards row starts at 20 and meets the far side of the enemy
    // at 8.5, hence 11.5.
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f) << c.what;
    EXPECT_NEAR(glm::length(hit->normal), 1.0f, 1e-4f) << c.what;
    EXPECT_LT(glm::dot(hit->normal, glm::normalize(c.direction)), 0.0f) << c.what << ": the normal faces the ray";
  }
}

TEST_F(CastTest, RaycastAllGivesEachBodyOnceNearestFirst) {
  // The wall as a mesh: a ray crosses two of its triangles' planes but reports it once.
  auto hits = world.RaycastAll({0, 0, 0}, {1, 0, 0}, 100);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].body, zone);
  EXPECT_EQ(hits[1].body, wall);
  EXPECT_EQ(hits[2].body, enemy);
  EXPECT_TRUE(world.RaycastAll({0, 0, 0}, {1, 0, 0}, 0.0f).empty());
  BodyDef mesh;
  mesh.shape.type = ShapeType::Mesh;
  // Two parallel squares at x = 0 and x = 1 with nothing joining them. With the body at x = 10,
  // the ray crosses them at 10 and 11. It also runs through the diagonal shared by the two
  // triangles of each square, so one body offers several candidate hits, of which the nearest must
  // be kept.
  mesh.shape.vertices = {{0, -1, -1}, {0, 1, -1}, {0, 1, 1}, {0, -1, 1}, {1, -1, -1}, {1, 1, -1}, {1, 1, 1}, {1, -1, 1}};
  mesh.shape.indices = {0, 1, 2, 0, 2, 3, 4, 6, 5, 4, 7, 6};
  mesh.position = {10, 0, 0};
  mesh.layer = 4;
  const BodyId slab = world.CreateBody(mesh);
  // The mask holds the mesh's layer alone, which keeps the three fixture bodies out of the result.
  hits = world.RaycastAll({0, 0, 0}, {1, 0, 0}, 100, 1u << 4);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].body, slab);
  EXPECT_NEAR(hits[0].distance, 10.0f, 1e-3f);
}

TEST_F(CastTest, EveryCastIsCountedRefusedOnesToo) {
  // Taken as a difference so that the test does not depend on the counter's starting value.
  const std::uint64_t before = world.castCount();
  world.Raycast({0, 0, 0}, {1, 0, 0}, 100);
  world.RaycastAll({0, 0, 0}, {1, 0, 0}, 100);
  world.Raycast({0, 0, 0}, {0, 0, 0}, 100);  // no direction: refused, still asked
  EXPECT_EQ(world.castCount() - before, 3u);
}

TEST_F(CastTest, ATeleportedBodyIsHitWhereItNowIs) {
  // No step runs between the move and the cast, so SetPose itself has to make the new pose visible
  // to queries. The sphere at z = 3 is met at 3 - 0.5 = 2.5.
  world.SetPose(enemy, {0, 0, 3}, glm::quat(1, 0, 0, 0));
  auto hit = world.Raycast({0, 0, 0}, {0, 0, 1}, 10);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->body, enemy);
  EXPECT_NEAR(hit->distance, 2.5f, 1e-3f);
}

// The ball starts with its underside 1.5 above the floor and has 100 steps of 0.02, 2 seconds, to
// fall and settle. Resting on the floor must not be reported again, so the whole run gives one
// CollisionEnter.
TEST(PhysicsWorldTest, BodiesFallPushAndReportContacts) {
  PhysicsWorld world;
  BodyDef floor;
  floor.shape = ShapeDef::Box({10, 0.5f, 10}, {0, -0.5f, 0});
  const BodyId ground = world.CreateBody(floor);
  BodyDef ball = Sphere(BodyType::Dynamic, {0, 2, 0});
  ball.useGravity = true;
  const BodyId id = world.CreateBody(ball);
  int hits = 0;
  for (int i = 0; i < 100; ++i) {
    world.Step(0.02f);
    for (const PhysicsEvent& e : world.events()) {
      if (e.kind != PhysicsEventKind::CollisionEnter) continue;
      ++hits;
      ASSERT_FALSE(e.contacts.empty());
      // Named from a's side: the normal points from b towards a.
      const glm::vec3 up = e.a == id ? glm::vec3(0, 1, 0) : glm::vec3(0, -1, 0);
      EXPECT_GT(glm::dot(e.contacts[0].normal, up), 0.9f);
      EXPECT_LE(e.contacts[0].separation, 0.0f);
      EXPECT_TRUE(e.a == ground || e.b == ground);
    }
  }
  EXPECT_EQ(hits, 1);
  EXPECT_NEAR(world.GetPosition(id).y, 0.5f, 0.02f);

  // Gravity and leftover velocity are removed first, so that the speed measured after the step
  // comes from the impulse.
  world.SetUseGravity(id, false);
  world.SetLinearVelocity(id, {0, 0, 0});
  world.AddImpulse(id, {2, 0, 0});  // 1 kg: 2 m/s
  world.Step(0.02f);
  EXPECT_NEAR(world.GetLinearVelocity(id).x, 2.0f, 0.1f);
  EXPECT_EQ(world.GetLinearVelocity(ground), glm::vec3(0.0f));
}

// Changing the type must not break up a running overlap. From dynamic to kinematic the pair goes
// on, with neither an exit nor a second enter. Once both bodies are static the pair is no longer
// kept, and its end is reported as an exit.
TEST(PhysicsWorldTest, TypeSwitchKeepsTheBodyAndItsPairs) {
  PhysicsWorld world;
  const BodyId zone = world.CreateBody(TriggerBox(BodyType::Static));
  const BodyId body = world.CreateBody(Sphere(BodyType::Dynamic, {0, 0, 0}));
  world.Step(0.02f);
  EXPECT_EQ(Kinds(world.events()), "enter");
  ASSERT_TRUE(world.SetType(body, BodyType::Kinematic));
  world.Step(0.02f);
  EXPECT_EQ(Kinds(world.events()), "");
  EXPECT_EQ(world.GetType(body), BodyType::Kinematic);
  ASSERT_TRUE(world.SetType(body, BodyType::Static));
  world.Step(0.02f);
  EXPECT_EQ(Kinds(world.events()), "exit");  // static meets static no more
  EXPECT_TRUE(world.IsValid(zone) && world.IsValid(body));
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

// Against a trigger box of half size 1 at the origin: 1 cm into it touches, 1 cm short does not,
// whatever the shape (the cores and margins of Bullet's shapes add up to the true surface).
TEST(PhysicsWorldTest, TouchIsTheShapesToTheCentimetreTable) {
  struct Case {
    const char* what;
    ShapeDef shape;
    float x;  // centre of the other shape
    bool touches;
  };
  ShapeDef capsuleX;
  capsuleX.type = ShapeType::Capsule;
  capsuleX.radius = 0.3f;
  // The height includes the round ends: half of 2.0 is the 1 m reach, with no radius added. That
  // is why the capsule rows use 1.99 and 2.01, where the shapes that reach 0.5 use 1.49 and 1.51.
  capsuleX.height = 2.0f;
  capsuleX.axis = 0;  // reaches 1 m along x
  const std::vector<Case> cases{
      {"sphere 1 cm in", ShapeDef::Sphere(0.5f), 1.49f, true},
      {"sphere 1 cm short", ShapeDef::Sphere(0.5f), 1.51f, false},
      {"box 1 cm in", ShapeDef::Box(glm::vec3(0.5f)), 1.49f, true},
      {"box 1 cm short", ShapeDef::Box(glm::vec3(0.5f)), 1.51f, false},
      {"capsule 1 cm in", capsuleX, 1.99f, true},
      {"capsule 1 cm short", capsuleX, 2.01f, false},
      {"deep inside", ShapeDef::Sphere(0.2f), 0.0f, true},
  };
  for (const Case& c : cases) {
    PhysicsWorld world;
    world.CreateBody(TriggerBox(BodyType::Static));
    BodyDef other;
    other.shape = c.shape;
    other.type = BodyType::Kinematic;
    other.position = {c.x, 0, 0};
    world.CreateBody(other);
    world.Step(0.02f);
    EXPECT_EQ(Kinds(world.events()), c.touches ? "enter" : "") << c.what;
  }
}

// The world keeps small pools of contact manifolds and collision algorithms; a step with more
// touching pairs than that takes the rest from the heap and reports every one of them, and
// those pairs end cleanly when their bodies go.
TEST(PhysicsWorldTest, MoreTouchingPairsThanThePoolsHold) {
  PhysicsWorld world;
  const int side = 20;  // 400 pairs, past the pools' 128
  // The top of this box is at y = 0.5 and the balls' undersides are at 0.9 - 0.5 = 0.4, so each
  // ball touches in the very first step. The balls are 2 apart with a radius of 0.5 and do not
  // touch one another, which leaves one pair per ball.
  world.CreateBody(BodyDef{.shape = ShapeDef::Box({100.0f, 0.5f, 100.0f})});
  std::vector<BodyId> balls;
  for (int x = 0; x < side; ++x)
    for (int z = 0; z < side; ++z)
      balls.push_back(world.CreateBody(Sphere(BodyType::Dynamic, {x * 2.0f - 19.0f, 0.9f, z * 2.0f - 19.0f})));
  world.Step(0.02f);
  int hits = 0;
  for (const PhysicsEvent& e : world.events()) hits += e.kind == PhysicsEventKind::CollisionEnter ? 1 : 0;
  EXPECT_EQ(hits, side * side);
  // Destroying the balls without a PairEnd argument must leave no events behind, even for the
  // pairs that went past the pools.
  for (BodyId b : balls) world.DestroyBody(b);
  world.Step(0.02f);
  EXPECT_TRUE(world.events().empty());
}

}  // namespace
}  // namespace engine::test
