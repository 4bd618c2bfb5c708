#pragma once
// The test world of shots and throws: the characters' world with the HUD's enemy-health event
// recorded, the two bullet-hit sounds and the survivor's hit sound, effect templates written
// into the world's content, projectiles, walls and counts of effect copies by name.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "combat/projectiles/ExplodingProjectile.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/PlayedSounds.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "foundation/audio/SimpleAudioManager.hpp"
#include "foundation/events/EnemyHPEvent.hpp"
#include "tests/support/combat/CombatWorld.hpp"

namespace combat_test {

class ProjectileWorld {
 public:
  CombatWorld cw;
  std::vector<std::shared_ptr<EnemyHPEvent>> enemyHP;

  engine::Engine& engine() { return cw.engine(); }
  void Frames(int n, float dt = 0.1f) { cw.Frames(n, dt); }

  // Boots the characters' world, adds the enemy-health host and the sounds.
  void Boot() {
    cw.Boot();
    engine::GameObject& bus = G::O->EventsServer->gameObject();
    bus.SetActive(false);
    bus.AddComponent<EnemyHPEventHost>()->invoker = "events/EnemyHPEvent";
    bus.SetActive(true);
    engine::Handle<engine::Object> owner(G::O);
    cw.Bus().AddListener<EnemyHPEvent>(owner, this, [this](const auto& e) { enemyHP.push_back(e); });

    engine::GameObject* audio = engine().CreateObject("Audio");
    audio->SetActive(false);
    audio->AddComponent<engine::AudioSource>();
    auto* manager = audio->AddComponent<SimpleAudioManager>();
    manager->audioClips = {engine::AudioClip::Make("bullethit_1", 0.2f), engine::AudioClip::Make("bullethit_2", 0.2f),
                           engine::AudioClip::Make("get-hit-02", 0.2f)};
    G::O->SimpleAudioManager = manager;
    audio->SetActive(true);
    engine::PlayedSounds::Get().Clear();
    WriteTemplate("Effects/Impact");
    WriteTemplate("Effects/Blood");
    WriteTemplate("Effects/Explosion");
  }

  // An empty template object named after the last part of `path` in the world's content.
  void WriteTemplate(const std::string& path) {
    const std::filesystem::path file = cw.pw.world.dir.path() / "content/resources" / (path + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << R"({"name": ")" << file.stem().string() << R"(", "tag": "FX", "layer": 14})";
  }

  // A projectile on layer 14 at `position`, with the test templates, shot by `whoShot`.
  ExplodingProjectile* AddProjectile(glm::vec3 position, engine::GameObject* whoShot, float damage = 12.0f) {
    engine::GameObject* go = engine().CreateObject("Projectile");
    go->SetLayer(14);
    go->transform().SetPosition(position);
    auto* p = go->AddComponent<ExplodingProjectile>();
    p->impactPrefab = "Effects/Impact";
    p->bloodPrefab = "Effects/Blood";
    p->explosionPrefab = "Effects/Explosion";
    p->damage = damage;
    p->whoShot = whoShot;
    return p;
  }

  // A solid static box.
  engine::GameObject* AddWall(const std::string& name, glm::vec3 position, glm::vec3 size = glm::vec3(4.0f, 4.0f, 0.2f)) {
    engine::GameObject* go = engine().CreateObject(name);
    go->transform().SetPosition(position);
    go->AddComponent<engine::BoxCollider>()->size = size;
    return go;
  }

  // The live active roots of that name (effect copies are roots named after their template;
  // templates held in the scene wait inactive).
  int Count(const std::string& name) {
    int n = 0;
    for (engine::GameObject* root : engine().AllRoots()) n += root->IsAlive() && root->activeSelf() && root->name() == name;
    return n;
  }
  engine::GameObject* First(const std::string& name) {
    for (engine::GameObject* root : engine().AllRoots())
      if (root->IsAlive() && root->activeSelf() && root->name() == name) return root;
    return nullptr;
  }
  int Played(const std::string& prefix) {
    int n = 0;
    for (const auto& s : engine::PlayedSounds::Get().entries()) n += s.clip.rfind(prefix, 0) == 0;
    return n;
  }
};

}  // namespace combat_test
