#pragma once
// The test world of the survivor's attacks: the characters' world with the hosts of the hit and
// weapon events, a sound manager that knows the attack sounds, an armed survivor (animator,
// controller, a weapon model with its "MuzzlePoint") and the shot templates, whose copies are
// counted. Characters stand on the "Enemy" layer.
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "combat/player/AttackButton.hpp"
#include "combat/projectiles/ExplodingProjectile.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/PlayedSounds.hpp"
#include "engine/canvas/Image.hpp"
#include "engine/canvas/PointerEventData.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/Math.hpp"
#include "foundation/audio/SimpleAudioManager.hpp"
#include "foundation/events/EnemyHPEvent.hpp"
#include "foundation/events/UseWeaponEvent.hpp"
#include "tests/support/combat/CombatWorld.hpp"

namespace combat_test {

// Counts the copies made of the templates it sits on, by name (a copy keeps its template's).
class CopyCounter : public engine::Behaviour {
 public:
  inline static std::map<std::string, int> made;
  static int Made(const std::string& name) { return made.count(name) ? made.at(name) : 0; }

 protected:
  void Awake() override { ++made[gameObject().name()]; }
};

class AttackWorld {
 public:
  CombatWorld cw;
  GameManager* director = nullptr;
  PlayerManager* survivor = nullptr;
  engine::GameObject* weapon = nullptr;  // the survivor's weapon model
  engine::GameObject* muzzlePoint = nullptr;
  std::vector<std::shared_ptr<EnemyHPEvent>> enemyHP;
  int useWeapon = 0;

  AttackWorld() {
    engine::TypeRegistry& types = engine().types();
    types.Register<CopyCounter>("CopyCounter");
    engine::PlayedSounds::Get().Clear();
    CopyCounter::made.clear();
  }

  engine::Engine& engine() { return cw.engine(); }
  PlayerData& Data() { return *cw.pw.player; }
  player_test::Sent& Sent() { return cw.pw.sent; }
  ::Settings& Settings() { return *G::O->Settings; }

  // Boots the world, the director with the shot templates and the survivor at the origin
  // facing +z, set up as its delayed start leaves it.
  void Boot() {
    cw.Boot();
    AddHosts();
    AddAudio();
    director = cw.AddDirector();
    director->bulletPrefab = Template("Bullet", true);
    director->muzzlePrefab = Template("Muzzle", false);
    director->bulletShellPrefab = Template("Shell", false);
    survivor = AddSurvivor();
    director->playerManager = survivor;
    director->playerInstanceMain = &survivor->gameObject();
  }

  // The sample player animator, its clips' events (the swing's hit and end) left out unless
  // `withClipEvents`: the tests call those themselves.
  bool withClipEvents = false;
  std::shared_ptr<const engine::AnimatorController> PlayerControllerWithoutEvents() {
    std::ifstream in(std::string(VALDRA_CONTENT_DIR) + "/resources/Animators/Player.json");
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json j = nlohmann::json::parse(text.str());
    for (auto& clip : j["clips"]) clip.erase("events");
    return engine::AnimatorController::Read(j, "Animators/Player.json", engine().types());
  }

  PlayerManager* AddSurvivor() {
    engine::Engine& e = engine();
    engine::GameObject* root = e.CreateObject("Player");
    engine::GameObject* main = e.CreateObject("PlayerMain", root);
    main->SetTag("Player");
    main->SetLayer(engine::LayerMask::NameToLayer("Player"));
    main->AddComponent<engine::ThirdPersonController>();
    main->AddComponent<engine::Animator>()->SetController(withClipEvents ? cw.Controller("Animators/Player")
                                                                          : PlayerControllerWithoutEvents());
    main->AddComponent<engine::CapsuleCollider>();
    main->AddComponent<engine::Rigidbody>()->isKinematic = true;
    weapon = e.CreateObject("WeaponModel", main);
    weapon->transform().SetLocalPosition(glm::vec3(0.3f, 1.0f, 0.2f));
    muzzlePoint = e.CreateObject("Tip", weapon);
    muzzlePoint->SetTag("MuzzlePoint");
    muzzlePoint->transform().SetLocalPosition(glm::vec3(0.0f, 0.0f, 0.4f));
    auto* p = main->AddComponent<PlayerManager>();
    p->player = main;
    p->playerController = main->GetComponent<engine::ThirdPersonController>();
    p->activeWeapon = weapon;
    return p;
  }

  // Arms the survivor: weapon name, class and gun type, the active slot and its bullets.
  void Arm(const std::string& weaponName, int slot = 11, int bullets = 0, int clip = 10) {
    survivor->currentWeapon = weaponName;
    survivor->activeWeapon = weapon;  // the equipment view of empty hands holds none
    survivor->currentWeaponClass = weaponName == "hands" || weaponName == "knife" || weaponName == "axe" ? "melee" : "ranged";
    survivor->currentWeaponType = weaponName == "rifle" ? 4 : weaponName == "pistol" ? 3 : 0;
    PlayerData& d = Data();
    d.currentWeaponSlot = slot;
    d.valueAmmo1 = d.valueAmmo2 = d.valueAmmo3 = bullets;
    d.clipSize1 = d.clipSize2 = d.clipSize3 = clip;
  }

  // A character tagged `tag` on the "Enemy" layer, facing `facing` (degrees about y; 0 is +z).
  CharacterManager* AddEnemy(const std::string& name, glm::vec3 at, float facing = 180.0f, const std::string& tag = "Enemy") {
    CharacterManager* c = cw.AddCharacter(name, tag, at);
    c->gameObject().SetLayer(engine::LayerMask::NameToLayer("Enemy"));
    c->gameObject().transform().SetRotation(glm::angleAxis(glm::radians(facing), engine::kUp));
    c->isAnimal = tag == "Animal";
    return c;
  }

  void Frames(int n, float dt = 0.1f) { cw.Frames(n, dt); }

  std::vector<std::string> Sounds() const {
    std::vector<std::string> out;
    for (const auto& s : engine::PlayedSounds::Get().entries()) out.push_back(s.clip);
    return out;
  }
  int SoundCount(const std::string& clip) const {
    int n = 0;
    for (const auto& s : Sounds()) n += s == clip;
    return n;
  }
  // The survivor's state on `layer`; during a fade the one fading in.
  std::string State(int layer = 0) {
    engine::Animator* a = survivor->animator.Get();
    if (!a) return "";
    return a->IsInTransition(layer) ? a->GetNextAnimatorStateInfo(layer).shortName : a->currentStateName(layer);
  }

  // Presses and releases of the HUD's button, as the UI sends them.
  static void Down(AttackButton& b) {
    engine::PointerEventData data;
    b.OnPointerDown(data);
  }
  static void Up(AttackButton& b) {
    engine::PointerEventData data;
    b.OnPointerUp(data);
  }

  // The HUD's button with its picture and progress bar; it starts at the next frame.
  AttackButton* AddButton() { return AddButton(engine()); }
  static AttackButton* AddButton(engine::Engine& e) {
    engine::GameObject* go = e.CreateObject("AttackButton");
    engine::GameObject* picture = e.CreateObject("Picture", go);
    picture->AddComponent<engine::Image>();
    engine::GameObject* bar = e.CreateObject("Progress", go);
    bar->AddComponent<engine::Image>()->fillAmount = 1.0f;
    auto* b = go->AddComponent<AttackButton>();
    b->actionImage = picture;
    b->weaponDurabilityFill = bar;
    b->actionHit = "other/fist";
    b->actionPick = "other/search";
    return b;
  }

 private:
  engine::GameObject* Template(const std::string& name, bool projectile) {
    engine::GameObject* go = engine().CreateObject(name);
    go->SetActive(false);
    go->AddComponent<CopyCounter>();
    if (projectile) go->AddComponent<ExplodingProjectile>();
    return go;
  }
  void AddHosts() {
    engine::GameObject& bus = G::O->EventsServer->gameObject();
    bus.SetActive(false);
    bus.AddComponent<EnemyHPEventHost>()->invoker = "events/EnemyHPEvent";
    bus.AddComponent<UseWeaponEventHost>()->invoker = "events/UseWeaponEvent";
    bus.SetActive(true);
    engine::Handle<engine::Object> owner(G::O);
    cw.Bus().AddListener<EnemyHPEvent>(owner, this, [this](const auto& e) { enemyHP.push_back(e); });
    cw.Bus().AddListener<UseWeaponEvent>(owner, this, [this](const auto&) { ++useWeapon; });
  }
  void AddAudio() {
    auto* audio = engine().CreateObject("Audio", cw.pw.world.globals);
    audio->SetActive(false);
    audio->AddComponent<engine::AudioSource>();
    auto* manager = audio->AddComponent<SimpleAudioManager>();
    for (const char* clip : {"noarmor", "reload", "pistol1-shooting", "assault-rifle-single-shot", "assault-rifle-loop",
                             "knife", "punch1", "punch2", "punch3", "punch4", "punch5", "punch6"})
      manager->audioClips.push_back(engine::AudioClip::Make(clip, 0.5f));
    G::O->SimpleAudioManager = manager;
    audio->SetActive(true);
  }
};

}  // namespace combat_test
