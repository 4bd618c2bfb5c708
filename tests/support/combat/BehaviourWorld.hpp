#pragma once
// The test world of the characters' behaviour: the combat world on a walkable 40 m floor, a
// survivor that has already sent its game-started signal, sound clips for the growls, the
// waypoint events recorded, and builders for started characters on their layers, walls,
// waypoints and patrol points.
#include <memory>
#include <typeinfo>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.hpp"
#include "engine/audio/PlayedSounds.hpp"
#include "combat/projectiles/ExplodingProjectile.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/Math.hpp"
#include "engine/nav/NavSystem.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/view/Renderer.hpp"
#include "foundation/audio/SimpleAudioManager.hpp"
#include "foundation/events/WaypointEvent.hpp"
#include "tests/support/combat/CombatWorld.hpp"
#include "tests/support/engine/NavGeometry.hpp"

namespace combat_test {

class BehaviourWorld {
 public:
  CombatWorld w;
  PlayerManager* survivor = nullptr;
  std::vector<std::shared_ptr<WaypointEvent>> reached;

  // The survivor stands at `survivorAt`; its delayed start has run before the test begins, so
  // no game-started signal comes later to reset the characters' agents.
  explicit BehaviourWorld(glm::vec3 survivorAt = glm::vec3(0.0f, 0.0f, -15.0f)) {
    w.Boot();
    // The shots copy projectiles; until the projectile registers its own fields, a bare entry.
    if (!engine().types().Find(typeid(ExplodingProjectile))) engine().types().Register<ExplodingProjectile>("ExplodingProjectile");
    engine::test::Triangles floor;
    floor.Ground({-20, 0, -20}, {20, 0, 20});
    engine::NavSystem::Of(engine()).BuildScene(engine().sceneList().EnsureActiveScene(), floor.vertices, floor.indices);
    auto* source = w.pw.world.globals->AddComponent<engine::AudioSource>();
    auto* audio = w.pw.world.globals->AddComponent<SimpleAudioManager>();
    for (int i = 1; i <= 5; ++i)
      audio->clipLinks["zombie" + std::to_string(i)] = engine::AudioClip::Make("zombie" + std::to_string(i), 1);
    audio->audioSource = source;
    G::O->SimpleAudioManager = audio;
    engine::Handle<engine::Object> owner(G::O);
    w.Bus().AddListener<WaypointEvent>(owner, this, [this](const auto& e) { reached.push_back(e); });
    survivor = w.AddSurvivor(survivorAt);
    survivor->gameObject().SetLayer(engine::LayerMask::NameToLayer("Player"));
    auto* body = survivor->gameObject().GetComponent<engine::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    w.Frames(12, 0.1f);
    engine::PlayedSounds::Get().Clear();
  }

  engine::Engine& engine() { return w.engine(); }
  void Frames(int n, float dt = 0.1f) { w.Frames(n, dt); }

  // A started character of `side` (1 friend tagged "Character", 2 hostile tagged "Enemy") on
  // its side's layer, facing +z, "idle", with a navigation agent unless `withAgent` is false.
  CharacterManager* Add(const std::string& name, int side, glm::vec3 at, int weapon = 0, bool withAgent = true) {
    const char* tag = side == 1 ? "Character" : "Enemy";
    CharacterManager* c = w.AddCharacter(name, tag, at, withAgent);
    c->gameObject().SetLayer(engine::LayerMask::NameToLayer(side == 1 ? "Character" : "Enemy"));
    c->playerSide = side;
    c->weaponType = weapon;
    c->actionType = "idle";
    c->player = &survivor->gameObject();
    c->isGameStarted = true;
    return c;
  }
  CharacterManager* Hostile(const std::string& name, glm::vec3 at, int weapon = 0, bool withAgent = true) {
    return Add(name, 2, at, weapon, withAgent);
  }
  CharacterManager* Friend(const std::string& name, glm::vec3 at, int weapon = 0, bool withAgent = true) {
    return Add(name, 1, at, weapon, withAgent);
  }
  // A closed chest as the spawner makes one: tagged "Enemy", a character, not acting.
  CharacterManager* Chest(const std::string& name, glm::vec3 at) {
    CharacterManager* c = w.AddCharacter(name, "Enemy", at);
    c->gameObject().SetLayer(engine::LayerMask::NameToLayer("Enemy"));
    c->isChest = true;
    c->weaponType = 4;  // as armed as can be: still nobody to fight
    return c;
  }

  // A solid box on the default layer between two corners.
  engine::GameObject* Wall(glm::vec3 lo, glm::vec3 hi) {
    engine::GameObject* go = engine().CreateObject("Wall");
    go->transform().SetPosition((lo + hi) * 0.5f);
    go->AddComponent<engine::BoxCollider>()->size = hi - lo;
    return go;
  }
  // An object named `name` at `at` (a waypoint, a patrol point, a circle), with a renderer box
  // of `area` when it is not zero.
  engine::GameObject* Place(const std::string& name, glm::vec3 at, glm::vec3 area = glm::vec3(0.0f),
                            engine::GameObject* parent = nullptr, const std::string& tag = "") {
    engine::GameObject* go = engine().CreateObject(name, parent);
    go->transform().SetPosition(at);
    if (!tag.empty()) go->SetTag(tag);
    if (area != glm::vec3(0.0f)) go->AddComponent<engine::Renderer>()->size = area;
    return go;
  }

  // Frames until `done` holds, at most `limit`; how many ran.
  template <class F>
  int Until(F&& done, int limit = 300, float dt = 0.1f) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return i;
      Frames(1, dt);
    }
    return limit;
  }

  static glm::vec3 Facing(CharacterManager* c) { return c->gameObject().transform().rotation() * engine::kForward; }
};

}  // namespace combat_test
