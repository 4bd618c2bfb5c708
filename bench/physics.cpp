// Physics in a raid-like arena: 40 walls, 40 trigger volumes and 40 kinematic walkers on a
// ground plane, the walkers circling through the triggers.
// "BulletClosestRay" is a plain Bullet closest-hit ray over the same shapes, the yardstick
// ("SolidOnly": passing the trigger volumes, as the masked casts do);
// "WorldRaycast" is PhysicsWorld's masked nearest hit; "EngineRaycast" is Physics::Raycast with
// the check for moved transforms in front of it; "TriggerPass" moves the 40 walkers and runs
// one fixed step with its event delivery.
// "BulletKinematicCapsules" steps 40 kinematic capsules walking over a static ground in a plain
// Bullet world, the yardstick for "WorldKinematicCapsules" (the same through PhysicsWorld) and
// "EngineKinematicCapsules" (capsule colliders on kinematic Rigidbodies, moved by their
// transforms, through the engine's fixed step). Each counts its work and fails when there is none.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Engine.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"

namespace {

// One count for walls, zones, walkers and capsules, so the same index can place one of each.
constexpr int kCount = 40;

// 0.157 is close to a fortieth of a full turn (6.2832 / 40 = 0.15708), so 40 walls close a ring of
// radius 15. The centre at 1.5 puts a wall 3 high on the ground.
glm::vec3 WallAt(int i) { return {std::cos(i * 0.157f) * 15.0f, 1.5f, std::sin(i * 0.157f) * 15.0f}; }
// Zone i stands on the same bearing as wall i but at radius 8, so a ray from the middle can meet a
// zone before it meets a wall.
glm::vec3 ZoneAt(int i) { return {std::cos(i * 0.157f) * 8.0f, 1.0f, std::sin(i * 0.157f) * 8.0f}; }
glm::vec3 WalkerAt(int i, int frame) {
  // A walker gains 0.01 rad per frame and the zones are 0.157 apart, so it passes to the next
  // zone's bearing after about 16 frames. The second sine moves it up to 1 unit along z, which
  // carries it in and out of the zones.
  const float a = i * 0.157f + frame * 0.01f;
  return {std::cos(a) * 8.0f, 1.0f, std::sin(a) * 8.0f + std::sin(frame * 0.05f + i)};
}

// Rays from the arena's middle outwards, at the walls' height.
std::vector<std::pair<glm::vec3, glm::vec3>> Rays() {
  // The fixed seed gives the same 100 rays in each ray benchmark and each run, so their hit rates
  // can be compared.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> angle(0.0f, 6.2831853f);
  std::vector<std::pair<glm::vec3, glm::vec3>> rays;
  for (int i = 0; i < 100; ++i) {
    const float a = angle(random);
    // The direction has length 1 and no height, so the 30 used by the casts is the real length of
    // the ray, twice the radius of the walls.
    rays.push_back({glm::vec3(0, 1.5f, 0), glm::vec3(std::cos(a), 0, std::sin(a))});
  }
  return rays;
}

class Counter : public engine::Behaviour {
 public:
  // Static, so all 40 zones add to one number. It also outlives a run, which is why TriggerPass
  // sets it to 0 before its loop.
  static inline long events = 0;
  void OnTriggerEnter(engine::Collider&) override { ++events; }
  void OnTriggerExit(engine::Collider&) override { ++events; }
};

// The engine scene for the raycast and trigger benchmarks. The walkers are plain pointers to
// objects the engine made, used only to move them.
struct Arena {
  engine::Engine engine;
  std::vector<engine::GameObject*> walkers;
  int frame = 0;

  Arena() {
    engine::GameObject* ground = engine.CreateObject("Ground");
    // The box is 1 high and centred at -0.5, so its top is at y 0.
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->size = {60, 1, 60};
    for (int i = 0; i < kCount; ++i) {
      engine::GameObject* wall = engine.CreateObject("Wall");
      // Walls are on layer 12, zones on 11 and walkers on 9. The raycast masks clear bit 11, so
      // moving the zones to another layer means changing both masks.
      wall->SetLayer(12);
      wall->transform().SetPosition(WallAt(i));
      wall->AddComponent<engine::BoxCollider>()->size = {1, 3, 2};
      engine::GameObject* zone = engine.CreateObject("Zone");
      zone->SetLayer(11);
      zone->transform().SetPosition(ZoneAt(i));
      auto* box = zone->AddComponent<engine::BoxCollider>();
      box->size = {1.5f, 2, 1.5f};
      box->isTrigger = true;
      // The counter sits on the zone and not on the walker, so one walker entering one zone is
      // counted once.
      zone->AddComponent<Counter>();
      engine::GameObject* walker = engine.CreateObject("Walker");
      walker->SetLayer(9);
      walker->transform().SetPosition(WalkerAt(i, 0));
      walker->AddComponent<engine::SphereCollider>()->radius = 0.4f;
      // Kinematic, so the walkers go where Move puts them and neither gravity nor contacts push
      // them.
      walker->AddComponent<engine::Rigidbody>()->isKinematic = true;
      walkers.push_back(walker);
    }
    // One tick before anything is measured, so the first timed pass does not start on objects the
    // engine has never ticked.
    engine.Tick(0.02f);
  }
  void Move() {
    // The constructor placed the walkers for frame 0, so the first move already uses frame 1.
    ++frame;
    for (int i = 0; i < kCount; ++i) walkers[i]->transform().SetPosition(WalkerAt(i, frame));
  }
};

// The same closest-hit ray, passing the trigger volumes as the masked casts below do.
struct SolidOnlyRay : btCollisionWorld::ClosestRayResultCallback {
  using btCollisionWorld::ClosestRayResultCallback::ClosestRayResultCallback;
  // Bullet asks this before it tests the ray against a shape, so a refused volume costs no shape
  // test. It replaces the base class's group and mask check; only the no-contact flag decides
  // here.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return !(o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
  }
};

// A Bullet world as Bullet's own examples make one: the yardstick's.
struct PlainBullet {
  // The order is needed: each part is handed by address to a later one, and the world, declared
  // last, is destroyed first while the others still exist.
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
};

// The callback type is the only difference between the two registered versions; the scene and the
// rays are the same.
template <class Ray>
void BulletClosestRay(benchmark::State& state) {
  PlainBullet bullet;
  btDiscreteDynamicsWorld& world = bullet.world;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  // Takes over the shape it is given and also keeps the body, since the Bullet world stores plain
  // pointers and owns neither.
  auto add = [&](btCollisionShape* shape, const glm::vec3& at, bool trigger) {
    shapes.emplace_back(shape);
    // Mass 0 makes a static body, and without a motion state its place is set directly below,
    // before the world takes it in.
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape);
    auto body = std::make_unique<btRigidBody>(info);
    body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
    if (trigger) body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    world.addRigidBody(body.get());
    bodies.push_back(std::move(body));
  };
  // Bullet boxes take half extents: 30, 0.5, 30 is the 60 by 1 by 60 ground of Arena, and 0.5,
  // 1.5, 1 is its 1 by 3 by 2 wall.
  add(new btBoxShape(btVector3(30, 0.5f, 30)), {0, -0.5f, 0}, false);
  for (int i = 0; i < kCount; ++i) {
    add(new btBoxShape(btVector3(0.5f, 1.5f, 1)), WallAt(i), false);
    add(new btBoxShape(btVector3(0.75f, 1, 0.75f)), ZoneAt(i), true);
    add(new btSphereShape(0.4f), WalkerAt(i, 0), false);
  }
  // With 0 sub-steps Bullet makes one step of exactly the given time instead of cutting it into
  // fixed ones.
  world.stepSimulation(0.02f, 0, 0.02f);  // the broadphase settles as it does in a running game
  const auto rays = Rays();
  long hits = 0;
  for (auto _ : state) {
    for (const auto& [from, dir] : rays) {
      const btVector3 a(from.x, from.y, from.z), b = a + btVector3(dir.x, dir.y, dir.z) * 30.0f;
      // A new callback for each ray, because it keeps the closest hit so far; a reused one would
      // carry the last ray's result into the next.
      Ray ray(a, b);
      world.rayTest(a, b, ray);
      hits += ray.hasHit();
    }
  }
  // The bodies are destroyed before the world when the function ends, so they are taken out first
  // and the world is not left with dangling pointers.
  for (auto& body : bodies) world.removeRigidBody(body.get());
  if (hits == 0) state.SkipWithError("no ray hit anything");
  // One item is one ray, 100 per iteration, so the reported rate is rays per second.
  state.SetItemsProcessed(state.iterations() * static_cast<long>(rays.size()));
  state.counters["hits/ray"] = static_cast<double>(hits) / (state.iterations() * static_cast<double>(rays.size()));
}
BENCHMARK(BulletClosestRay<btCollisionWorld::ClosestRayResultCallback>)->Name("BulletClosestRay");
BENCHMARK(BulletClosestRay<SolidOnlyRay>)->Name("BulletClosestRaySolidOnly");

void WorldRaycast(benchmark::State& state) {
  Arena arena;
  // Casts directly on the engine's physics world, so the result holds the masked query without the
  // engine call in front of it.
  engine::PhysicsWorld& world = engine::PhysicsSystem::Of(arena.engine).world();
  const auto rays = Rays();
  // All bits set but bit 11, the layer Arena gives its zones.
  const std::uint32_t mask = ~(1u << 11);  // not the trigger volumes
  long hits = 0;
  for (auto _ : state)
    for (const auto& [from, dir] : rays) hits += world.Raycast(from, dir, 30.0f, mask).has_value();
  if (hits == 0) state.SkipWithError("no ray hit anything");
  state.SetItemsProcessed(state.iterations() * static_cast<long>(rays.size()));
  state.counters["hits/ray"] = static_cast<double>(hits) / (state.iterations() * static_cast<double>(rays.size()));
}
BENCHMARK(WorldRaycast);

void EngineRaycast(benchmark::State& state) {
  Arena arena;
  const auto rays = Rays();
  // The same mask, rays and length as in WorldRaycast, so the difference in time is the cost of
  // going through Physics.
  const std::uint32_t mask = ~(1u << 11);
  long hits = 0;
  engine::RaycastHit hit;
  for (auto _ : state)
    for (const auto& [from, dir] : rays) hits += engine::Physics::Raycast(arena.engine, from, dir, hit, 30.0f, mask);
  if (hits == 0) state.SkipWithError("no ray hit anything");
  state.SetItemsProcessed(state.iterations() * static_cast<long>(rays.size()));
  state.counters["hits/ray"] = static_cast<double>(hits) / (state.iterations() * static_cast<double>(rays.size()));
}
BENCHMARK(EngineRaycast);

void TriggerPass(benchmark::State& state) {
  Arena arena;
  engine::PhysicsSystem& physics = engine::PhysicsSystem::Of(arena.engine);
  // The library may call this function several times with different iteration counts, and each
  // call must count from 0.
  Counter::events = 0;
  for (auto _ : state) {
    // The walkers move first, so the step that follows finds the new overlaps and AfterFixed comes
    // last.
    arena.Move();
    physics.FixedStep(0.02f);
    physics.AfterFixed();
  }
  if (Counter::events == 0) state.SkipWithError("no trigger event");
  state.counters["events/pass"] = static_cast<double>(Counter::events) / static_cast<double>(state.iterations());
}
BENCHMARK(TriggerPass);

constexpr float kStep = 0.02f;
// The height is that of the whole capsule with its round ends, so its centre stands at 0.9.
constexpr float kCapsuleRadius = 0.4f, kCapsuleHeight = 1.8f;
// Standing on the ground: the feet touch it.
glm::vec3 CapsuleAt(int i, int frame) { return WalkerAt(i, frame) + glm::vec3(0, kCapsuleHeight * 0.5f - 1.0f, 0); }

// Each pass moves every capsule and steps once; a capsule found anywhere but where it was put
// is no work done.
void CountPlaced(benchmark::State& state, long placed) {
  // The count must match exactly: 1000 iterations need 40000 placed capsules, and a single one out
  // of place makes the run fail.
  if (placed != static_cast<long>(state.iterations()) * kCount) state.SkipWithError("a capsule is not where it was moved");
  state.SetItemsProcessed(placed);
}

void BulletKinematicCapsules(benchmark::State& state) {
  PlainBullet bullet;
  btDiscreteDynamicsWorld& world = bullet.world;
  btBoxShape groundShape(btVector3(30, 0.5f, 30));
  btRigidBody ground(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &groundShape));
  ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
  world.addRigidBody(&ground);
  // Bullet's capsule height is the distance between the centres of its two end spheres: 1.8 - 2 *
  // 0.4 = 1.0. Passing 1.8 would make it 2.6 tall.
  btCapsuleShape capsuleShape(kCapsuleRadius, kCapsuleHeight - 2 * kCapsuleRadius);
  std::vector<std::unique_ptr<btRigidBody>> capsules;
  for (int i = 0; i < kCount; ++i) {
    auto body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &capsuleShape));
    const glm::vec3 at = CapsuleAt(i, 0);
    body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
    // Marked kinematic before it joins the world, so Bullet treats it as moved from outside from
    // the first step on.
    body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    // Keeps Bullet from putting the capsule to sleep.
    body->setActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(body.get());
    capsules.push_back(std::move(body));
  }
  world.stepSimulation(kStep, 0, kStep);
  int frame = 0;
  long placed = 0;
  for (auto _ : state) {
    ++frame;
    for (int i = 0; i < kCount; ++i) {
      const glm::vec3 at = CapsuleAt(i, frame);
      // There is no motion state to read from, so the new place is written straight into the body
      // before the step.
      capsules[i]->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
    }
    world.stepSimulation(kStep, 0, kStep);
    for (int i = 0; i < kCount; ++i) {
      const btVector3& o = capsules[i]->getWorldTransform().getOrigin();
      // Compares against the position worked out anew, with a tolerance of 0.0001 for rounding;
      // each capsule in place adds 1.
      placed += o.distance(btVector3(CapsuleAt(i, frame).x, CapsuleAt(i, frame).y, CapsuleAt(i, frame).z)) < 1e-4f;
    }
  }
  // The capsules and the ground are destroyed before the world, so they leave it first, as in the
  // ray benchmark.
  for (auto& body : capsules) world.removeRigidBody(body.get());
  world.removeRigidBody(&ground);
  CountPlaced(state, placed);
}
BENCHMARK(BulletKinematicCapsules);

void WorldKinematicCapsules(benchmark::State& state) {
  engine::PhysicsWorld world;
  // Half extents again, so this is the same ground as in the plain Bullet version, with its top at
  // y 0.
  world.CreateBody(engine::BodyDef{.shape = engine::ShapeDef::Box({30, 0.5f, 30}), .position = {0, -0.5f, 0}});
  std::vector<engine::BodyId> capsules;
  for (int i = 0; i < kCount; ++i) {
    engine::BodyDef def;
    def.shape.type = engine::ShapeType::Capsule;
    def.shape.radius = kCapsuleRadius;
    // The whole height of 1.8 goes in here, where the plain Bullet shape was given 1.0.
    def.shape.height = kCapsuleHeight;
    def.type = engine::BodyType::Kinematic;
    def.position = CapsuleAt(i, 0);
    capsules.push_back(world.CreateBody(def));
  }
  world.Step(kStep);
  int frame = 0;
  long placed = 0;
  // glm takes w first, so this is the identity rotation and the capsules stay upright.
  const glm::quat upright(1, 0, 0, 0);
  for (auto _ : state) {
    ++frame;
    // All capsules are moved before the single step, and their positions are read only after it.
    for (int i = 0; i < kCount; ++i) world.MoveKinematic(capsules[i], CapsuleAt(i, frame), upright);
    world.Step(kStep);
    for (int i = 0; i < kCount; ++i) placed += glm::distance(world.GetPosition(capsules[i]), CapsuleAt(i, frame)) < 1e-4f;
  }
  CountPlaced(state, placed);
}
BENCHMARK(WorldKinematicCapsules);

void EngineKinematicCapsules(benchmark::State& state) {
  engine::Engine engine;
  engine::GameObject* ground = engine.CreateObject("Ground");
  ground->transform().SetPosition({0, -0.5f, 0});
  ground->AddComponent<engine::BoxCollider>()->size = {60, 1, 60};
  std::vector<engine::GameObject*> capsules;
  for (int i = 0; i < kCount; ++i) {
    engine::GameObject* walker = engine.CreateObject("Walker");
    // The start position and the capsule's size are set before the first tick, so no step sees a
    // capsule at the origin or with a default size.
    walker->transform().SetPosition(CapsuleAt(i, 0));
    auto* capsule = walker->AddComponent<engine::CapsuleCollider>();
    capsule->radius = kCapsuleRadius;
    capsule->height = kCapsuleHeight;
    walker->AddComponent<engine::Rigidbody>()->isKinematic = true;
    capsules.push_back(walker);
  }
  // This tick comes before the loop because the loop reads each collider's body.
  engine.Tick(kStep);
  engine::PhysicsSystem& physics = engine::PhysicsSystem::Of(engine);
  engine::PhysicsWorld& world = physics.world();
  int frame = 0;
  long placed = 0;
  for (auto _ : state) {
    ++frame;
    // Only the transform is written; carrying it into the physics world is the engine's work and
    // is part of what is measured.
    for (int i = 0; i < kCount; ++i) capsules[i]->transform().SetPosition(CapsuleAt(i, frame));
    physics.FixedStep(kStep);
    physics.AfterFixed();
    for (int i = 0; i < kCount; ++i) {
      // The component and its body are looked up in every pass, so that small cost is in the
      // measured time.
      const engine::BodyId body = capsules[i]->GetComponent<engine::CapsuleCollider>()->body();
      // The body's position in the physics world is checked, not the transform, which would match
      // even if the move had never reached the physics.
      placed += glm::distance(world.GetPosition(body), CapsuleAt(i, frame)) < 1e-4f;
    }
  }
  CountPlaced(state, placed);
}
BENCHMARK(EngineKinematicCapsules);

}  // namespace

BENCHMARK_MAIN();
