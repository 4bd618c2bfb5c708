#pragma once
// The test world of whole fights: the survivor's world (template survivor with its holders,
// equipment from stored rows) on a walkable 40 m floor, the HUD's attack button, the survivor's
// and the characters' projectile templates apart (copies counted by name), started characters of
// both sides, and witnesses of what the fight spent: the survivor's swings with the targets each
// struck, and its throws, as its clips' events reach it.
#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "combat/player/AttackButton.hpp"
#include "combat/projectiles/ExplodingProjectile.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/System.hpp"
#include "engine/nav/NavSystem.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "foundation/events/AttackButtonStatusEvent.hpp"
#include "foundation/events/EnemyHPEvent.hpp"
#include "foundation/global/Settings.hpp"
#include "tests/support/combat/AttackWorld.hpp"
#include "tests/support/combat/SurvivorWorld.hpp"
#include "tests/support/engine/NavGeometry.hpp"

namespace combat_test {

// Sits on the survivor's body after its PlayerManager, so a clip's event reaches it right after
// the survivor's own operation of that name.
class FightWitness : public engine::Behaviour {
 public:
  std::function<void()> onSwing, onThrow;
  void MeleeAttackDamage() {
    if (onSwing) onSwing();
  }
  void Throwing() {
    if (onThrow) onThrow();
  }
};

// Runs just before the animators advance: the clips' events of a frame come after it.
class BeforeAnimation : public engine::System {
 public:
  std::function<void()> call;
  void Animate(float) override {
    if (call) call();
  }
};

class FightWorld {
 public:
  SurvivorWorld s;
  PlayerManager* survivor = nullptr;
  AttackButton* button = nullptr;
  engine::GameObject* enemyBullet = nullptr;  // the characters' projectile template
  std::vector<CharacterManager*> crowd;
  std::vector<std::shared_ptr<EnemyHPEvent>> enemyHP;

  // Food per action, all different so a miscount shows.
  static constexpr float kPistolFood = 1.0f, kRifleFood = 2.0f, kMeleeFood = 3.0f, kThrowFood = 4.0f;
  // The survivor's food, and its health and hit points: enough for every fight, small enough
  // that a hit of a tenth of a point still shows in a float.
  static constexpr float kPlentyFood = 100000.0f, kPlentyHealth = 2000.0f;

  // The survivor's swings, the food units they cost (one for a swing at nothing, one per target
  // struck) and its throws of a held model.
  int swings = 0, meleeUnits = 0, throws = 0;
  // Per swing: the EnemyHPEvents it raised (indexes into enemyHP).
  std::vector<std::pair<std::size_t, std::size_t>> swingEvents;

  engine::Engine& engine() { return s.engine(); }
  PlayerData& Data() { return s.Data(); }
  void Frames(int n, float dt) { s.Frames(n, dt); }

  // Boots the world and places the survivor at the origin wearing `rows` ({item, placement}),
  // the active slot `slot`, with `bullets1..3` in slots 9, 10 and 12 (clip sizes `clip`).
  void Boot(const std::vector<std::pair<int, int>>& rows, int slot, int bullets1, int bullets2, int bullets3, int clip) {
    engine::TypeRegistry& types = engine().types();
    s.Boot("Base");
    types.Register<CopyCounter>("CopyCounter");
    types.Register<FightWitness>("FightWitness")
        .Operation("MeleeAttackDamage", &FightWitness::MeleeAttackDamage)
        .Operation("Throwing", &FightWitness::Throwing);
    CopyCounter::made.clear();
    for (const char* clip : {"noarmor", "reload", "pistol1-shooting", "assault-rifle-single-shot", "knife", "punch1", "punch2",
                             "punch3", "punch4", "punch5", "punch6", "bullethit_1", "bullethit_2"})
      s.audio->audioClips.push_back(engine::AudioClip::Make(clip, 0.3f));
    ::Settings& settings = *G::O->Settings;
    settings.pistolFood = kPistolFood;
    settings.machineGunFood = kRifleFood;
    settings.meleeFood = kMeleeFood;
    settings.throwingFood = kThrowFood;

    engine::test::Triangles floor;
    floor.Ground({-20, 0, -20}, {20, 0, 20});
    engine::NavSystem::Of(engine()).BuildScene(engine().sceneList().EnsureActiveScene(), floor.vertices, floor.indices);
    engine::GameObject* ground = engine().CreateObject("Ground");
    ground->transform().SetPosition({0.0f, -0.5f, 0.0f});
    ground->AddComponent<engine::BoxCollider>()->size = glm::vec3(40.0f, 1.0f, 40.0f);

    s.director->bulletPrefab = ProjectileTemplate("Bullet");  // the survivor's, taken at its start
    enemyBullet = ProjectileTemplate("EnemyBullet");

    auto& mark = engine().AddSystem<BeforeAnimation>(engine::Phase::Animate, engine::SystemOrder::Animation - 1);
    mark.call = [this] { windowStart = enemyHP.size(); };
    engine::Handle<engine::Object> owner(G::O);
    engine::GameObject& bus = G::O->EventsServer->gameObject();
    bus.SetActive(false);
    bus.AddComponent<EnemyHPEventHost>()->invoker = "events/EnemyHPEvent";
    bus.AddComponent<UseWeaponEventHost>()->invoker = "events/UseWeaponEvent";
    bus.SetActive(true);
    s.w.Bus().AddListener<EnemyHPEvent>(owner, this, [this](const auto& e) { enemyHP.push_back(e); });

    s.ClearInventory();
    for (auto [item, placement] : rows) s.Wear(item, placement);
    Data().currentWeaponSlot = slot;
    Data().valueAmmo1 = bullets1;
    Data().valueAmmo2 = bullets2;
    Data().valueAmmo3 = bullets3;
    Data().clipSize1 = Data().clipSize2 = Data().clipSize3 = clip;
    Data().foodMax = Data().food = kPlentyFood;
    Data().healthMax = Data().health = kPlentyHealth;

    s.playerTemplate->Find("PlayerMain")->GetComponent<engine::Animator>()->SetController(HookedController("Animators/Player"));
    survivor = s.AddSurvivor();
    survivor->gameObject().SetLayer(engine::LayerMask::NameToLayer("Player"));
    auto* witness = survivor->gameObject().AddComponent<FightWitness>();
    witness->onSwing = [this] {
      ++swings;
      const std::size_t struck = enemyHP.size() - windowStart;
      meleeUnits += static_cast<int>(std::max<std::size_t>(1, struck));
      swingEvents.emplace_back(windowStart, enemyHP.size());
      windowStart = enemyHP.size();
    };
    witness->onThrow = [this] { throws += survivor->activeWeapon.Get() != nullptr; };
    s.Start();
    button = AttackWorld::AddButton(engine());
    Frames(1, 0.02f);
    button->playerManager = survivor;
  }

  // A started character of `side` (1 friend "Character", 2 hostile "Enemy", 3 animal) on its
  // side's layer with an agent; `weapon` is its gun_type, a gun in its hand for 3 and 4.
  CharacterManager* Add(const std::string& name, int side, glm::vec3 at, int weapon, float hp, int xp, float damage) {
    const char* tag = side == 1 ? "Character" : side == 2 ? "Enemy" : "Animal";
    CharacterManager* c = s.w.AddCharacter(name, tag, at, true);
    c->gameObject().SetLayer(engine::LayerMask::NameToLayer(side == 1 ? "Character" : "Enemy"));
    c->playerSide = side == 1 ? 1 : 2;
    c->isAnimal = side == 3;
    Arm(*c, weapon);
    c->hp = c->dictHP = hp;
    c->xp = xp;
    c->attackDamage = damage;
    c->enemyTypeID = static_cast<int>(crowd.size()) + 1;  // tells the HUD's events apart
    c->actionType = "idle";
    c->player = &survivor->gameObject();
    c->isGameStarted = true;
    crowd.push_back(c);
    return c;
  }
  // A closed chest as the spawner makes one, opened by `tools`.
  CharacterManager* Chest(const std::string& name, glm::vec3 at, std::vector<int> tools, float hp) {
    CharacterManager* c = s.w.AddCharacter(name, "Enemy", at);
    c->gameObject().SetLayer(engine::LayerMask::NameToLayer("Enemy"));
    c->isChest = true;
    c->itemsWhichOpenChest = std::move(tools);
    c->hp = c->dictHP = hp;
    c->enemyTypeID = static_cast<int>(crowd.size()) + 1;
    crowd.push_back(c);
    return c;
  }
  CharacterManager* ByEnemyId(int id) const {
    return id >= 1 && id <= static_cast<int>(crowd.size()) ? crowd[static_cast<std::size_t>(id - 1)] : nullptr;
  }

  // Presses as the HUD's pointer pipeline sends them.
  void Down() { AttackWorld::Down(*button); }
  void Up() { AttackWorld::Up(*button); }
  // The body scan's switch of the button between its modes.
  void SearchMode(bool on) {
    s.director->canExamineCorpse = on;
    auto ev = std::make_shared<AttackButtonStatusEvent>();
    ev->status = on ? AttackButtonStatusEvent::Status::Search : AttackButtonStatusEvent::Status::Attack;
    s.w.Bus().Invoke(ev);
  }

 private:
  std::size_t windowStart = 0;

  // The sample controller at `path` with the state hooks on every state, as the built
  // controllers carry them (the end of a reload clears the survivor's cooldown).
  std::shared_ptr<const engine::AnimatorController> HookedController(const std::string& path) {
    std::ifstream in(std::string(VALDRA_CONTENT_DIR) + "/resources/" + path + ".json");
    nlohmann::json j = nlohmann::json::parse(in);
    for (auto& layer : j["layers"])
      for (auto& state : layer["states"]) state["behaviours"].push_back("HitAnimatorStateMachineBehaviour");
    return engine::AnimatorController::Read(j, path + ".json", engine().types());
  }
  void Arm(CharacterManager& c, int weapon) {
    c.weaponType = weapon;
    if (weapon != 3 && weapon != 4) return;
    engine::GameObject* gun = engine().CreateObject("Gun", &c.gameObject());
    gun->transform().SetLocalPosition({0.2f, 1.0f, 0.3f});
    c.activeWeapon = gun;
    c.bulletPrefab = enemyBullet;
  }
  engine::GameObject* ProjectileTemplate(const std::string& name) {
    engine::GameObject* go = engine().CreateObject(name);
    go->SetActive(false);
    go->SetLayer(14);
    go->AddComponent<CopyCounter>();
    go->AddComponent<ExplodingProjectile>();
    return go;
  }
};

}  // namespace combat_test
