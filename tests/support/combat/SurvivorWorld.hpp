#pragma once
// The survivor's test world: the characters' world with a sound manager holding the survivor's
// clips, an active scene of a given name, a director holding the player template and the
// level-up effect, and the template itself: the body "PlayerMain" with the player animator, a
// kinematic body, the punch collider and the holders of every kind of equipment, whose models
// are named after the items' pictures.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/PlayedSounds.hpp"
#include "engine/scene/SceneManager.hpp"
#include "foundation/audio/SimpleAudioManager.hpp"
#include "foundation/events/DressingEvent.hpp"
#include "foundation/events/LevelUpEvent.hpp"
#include "foundation/events/UpdateStatusEvent.hpp"
#include "level/waypoints/WaypointManager.hpp"
#include "tests/support/combat/CombatWorld.hpp"
#include "tests/support/foundation/FakeWindowRouter.hpp"

namespace combat_test {

// Items of the sample content, and test items it lacks: a thrown weapon, a pistol-slot weapon
// (gun_type 8) and a gun type no rule knows. The flare has no model on the survivor.
namespace items {
inline constexpr int Knife = 1, Pistol = 9, Rifle = 19, Grenade = 30, Axe = 45, Shotgun = 188;
inline constexpr int Cap = 75, Jacket = 77, GasMask = 79, Boots = 78, BackPack = 76;
inline constexpr int Stone = 9005, Flare = 9008, OddGun = 9099;
}  // namespace items

class SurvivorWorld {
 public:
  CombatWorld w;
  GameManager* director = nullptr;
  SimpleAudioManager* audio = nullptr;
  engine::GameObject* playerTemplate = nullptr;

  engine::Engine& engine() { return w.engine(); }
  PlayerData& Data() { return *w.pw.player; }

  // The stores, bus and sounds, then the scene `scene` made active, the director and template.
  void Boot(const std::string& scene = "Base") {
    w.pw.world.EditDictionary(
        "INSERT INTO Equipment (id, pic, gun_type, place_type, rate_of_fire, influence_attack, influence_speed,"
        " influence_shoot, influence_health) VALUES"
        " (9005, 'Stone', 5, 0, 0.7, 1, 1, 1, 1), (9008, 'Flare', 8, 0, 2.5, 1, 1, 1.1, 1),"
        " (9099, 'OddGun', 99, 0, 3.5, 1, 1, 1, 1)");
    w.Boot();

    engine::GameObject* sounds = engine().CreateObject("Audio", w.pw.world.globals);
    sounds->SetActive(false);
    sounds->AddComponent<engine::AudioSource>();
    audio = sounds->AddComponent<SimpleAudioManager>();
    for (int i = 1; i <= 9; ++i) audio->audioClips.push_back(engine::AudioClip::Make("footstep" + std::to_string(i), 0.3f));
    audio->audioClips.push_back(engine::AudioClip::Make("assault-rifle-loop", 1.0f));
    audio->audioClips.push_back(engine::AudioClip::Make("get-hit-02", 0.5f));
    G::O->SimpleAudioManager = audio;
    sounds->SetActive(true);

    w.pw.world.WriteScene(scene, R"({"objects": []})");
    engine().scenes().LoadScene(scene);
    director = w.AddDirector();
    engine::GameObject* effect = engine().CreateObject("LevelUpEffect");
    effect->SetActive(false);
    director->levelUpPrefab = effect;
    playerTemplate = BuildTemplate();
    director->player = playerTemplate;
    engine::PlayedSounds::Get().Clear();
  }

  // A copy of the template switched on at `at`, as the director places it.
  PlayerManager* AddSurvivor(glm::vec3 at = glm::vec3(0.0f)) {
    engine::GameObject* copy = engine().Instantiate(*playerTemplate);
    copy->SetActive(true);
    engine::GameObject* main = copy->Find("PlayerMain");
    main->transform().SetPosition(at);
    auto* survivor = main->GetComponent<PlayerManager>();
    survivor->lastPosition = at;  // placed, not walked
    return survivor;
  }
  // Past the delayed start (1 s).
  void Start() { w.Frames(5, 0.25f); }
  void Frames(int n, float dt = 0.25f) { w.Frames(n, dt); }

  // A stored row worn in `placement`; a weapon slot also becomes the active one (in memory).
  void Wear(int itemId, int placement) {
    w.pw.AddRow(itemId, "1", placement);
    if (placement >= Placement::FirstWeaponSlot) Data().currentWeaponSlot = placement;
  }
  void ClearInventory() {
    for (const auto& row : w.pw.Rows()) w.Progress().DeleteRowData(row);
  }
  void Dress() { w.Bus().Invoke(std::make_shared<DressingEvent>()); }
  void Status(const std::string& type) {
    auto ev = std::make_shared<UpdateStatusEvent>();
    ev->type = type;
    w.Bus().Invoke(ev);
  }
  void LevelUp() { w.Bus().Invoke(std::make_shared<LevelUpEvent>()); }

  // "Windows" in the active scene with a router reporting a main window open or not.
  game_test::FakeWindowRouter* AddWindows(bool mainWindowOpen) { return w.pw.AddWindows(mainWindowOpen); }

  // A waypoint tagged "Waypoint" of this zone type and base number.
  engine::GameObject* AddWaypoint(const std::string& name, int zonePointType, int baseID, glm::vec3 at) {
    engine::GameObject* go = engine().CreateObject(name);
    go->SetTag("Waypoint");
    go->transform().SetPosition(at);
    auto* waypoint = go->AddComponent<WaypointManager>();
    waypoint->zonePointType = zonePointType;
    waypoint->baseID = baseID;
    return go;
  }

  std::vector<std::string> Played() const {
    std::vector<std::string> out;
    for (const auto& p : engine::PlayedSounds::Get().entries()) out.push_back(p.clip);
    return out;
  }

 private:
  engine::GameObject* Child(engine::GameObject* parent, const std::string& name, const std::string& tag = "") {
    engine::GameObject* go = engine().CreateObject(name, parent);
    if (!tag.empty()) go->SetTag(tag);
    return go;
  }
  // A holder tagged `tag` under `parent` with one model per name.
  void Holder(engine::GameObject* parent, const std::string& tag, std::initializer_list<const char*> models) {
    engine::GameObject* holder = Child(parent, tag + "Holder", tag);
    for (const char* model : models) Child(holder, model);
  }

  engine::GameObject* BuildTemplate() {
    engine::GameObject* root = engine().CreateObject("PlayerTemplate");
    root->SetActive(false);
    engine::GameObject* main = Child(root, "PlayerMain", "Player");
    main->AddComponent<engine::ThirdPersonController>();
    main->AddComponent<engine::Animator>()->SetController(w.Controller("Animators/Player"));
    main->AddComponent<engine::CapsuleCollider>();
    auto* body = main->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    main->AddComponent<engine::Outline>();
    Holder(main, "Boots", {"boots01", "Boots"});
    Holder(main, "Hat", {"Cap"});
    Holder(main, "Armor", {"Jacket", "KevlarVest"});
    Child(main, "GasMask", "Mask");  // a holder that is its own model
    Holder(main, "Backpack", {"BackPack 4_1"});
    engine::GameObject* arm = Child(main, "RightArm");
    Holder(arm, "RightHand", {"Knife", "Pistol", "Rifle", "Grenade", "Axe", "Shotgun", "Stone", "OddGun"});
    Child(arm, "Fist", "PlayerPunchCollider");
    main->AddComponent<PlayerManager>();
    engine::GameObject* camera = Child(root, "PlayerCamera");
    (void)camera;
    return root;
  }
};

}  // namespace combat_test
