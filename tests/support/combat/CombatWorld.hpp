#pragma once
// The test world of the characters: the player state's world (stores, bus, PlayerData), the
// bus hosts the characters send on, every event they send recorded, and builders for a level's
// director, its survivor and its characters with the sample character animator.
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "combat/CombatTypes.hpp"
#include "combat/characters/CharacterManager.hpp"
#include "combat/player/PlayerManager.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/canvas/Animation.hpp"
#include "engine/core/Engine.hpp"
#include "engine/nav/NavMeshAgent.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/view/Outline.hpp"
#include "engine/view/ThirdPersonController.hpp"
#include "foundation/events/EventHosts.hpp"
#include "level/LevelTypes.hpp"
#include "level/manager/GameManager.hpp"
#include "tests/support/player/PlayerWorld.hpp"

namespace combat_test {

class CombatWorld {
 public:
  player_test::PlayerWorld pw;
  std::vector<std::shared_ptr<HeroEvent>> hero;
  std::vector<std::shared_ptr<SearchCorpseEvent>> searches;
  std::vector<std::shared_ptr<AttackButtonStatusEvent>> buttons;
  std::vector<std::shared_ptr<RouteEvent>> routes;
  std::vector<std::shared_ptr<BridgeEvent>> bridges;

  CombatWorld() {
    RegisterLevelTypes(engine().types());
    RegisterCombatTypes(engine().types());
  }

  engine::Engine& engine() { return pw.world.engine; }
  DataManager& Progress() { return pw.Progress(); }
  Variables& Run() { return *G::O->Variables; }
  EventsServer& Bus() { return *G::O->EventsServer; }

  // The global object with its stores and bus; the player state has started.
  void Boot() {
    pw.BootAndStart();
    engine::GameObject& bus = G::O->EventsServer->gameObject();
    bus.SetActive(false);  // the hosts wake once their invokers are set
    AddHost<SearchCorpseEventHost>(bus, "events/SearchCorpseEvent");
    AddHost<RouteEventHost>(bus, "events/RouteEvent");
    AddHost<AttackButtonStatusEventHost>(bus, "events/AttackButtonStatusEvent");
    AddHost<BridgeEventHost>(bus, "events/BridgeEvent");
    AddHost<WaypointEventHost>(bus, "events/WaypointEvent");
    AddHost<LevelUpEventHost>(bus, "events/LevelUpEvent");  // the survivor listens from its start
    AddHost<GameOverEventHost>(bus, "events/GameOverEvent");  // and hears the restart after death
    bus.SetActive(true);
    engine::Handle<engine::Object> owner(G::O);
    Bus().AddListener<HeroEvent>(owner, this, [this](const auto& e) { hero.push_back(e); });
    Bus().AddListener<SearchCorpseEvent>(owner, this, [this](const auto& e) { searches.push_back(e); });
    Bus().AddListener<AttackButtonStatusEvent>(owner, this, [this](const auto& e) { buttons.push_back(e); });
    Bus().AddListener<RouteEvent>(owner, this, [this](const auto& e) { routes.push_back(e); });
    Bus().AddListener<BridgeEvent>(owner, this, [this](const auto& e) { bridges.push_back(e); });
  }

  int Count(HeroEvent::Status status) const {
    int n = 0;
    for (const auto& e : hero) n += e->status == status;
    return n;
  }

  // The sample character animator ("Idle", "Sad Idle", the death and lying states, the flags).
  std::shared_ptr<const engine::AnimatorController> CharacterController() {
    return Controller("Animators/Character");
  }
  std::shared_ptr<const engine::AnimatorController> Controller(const std::string& path) {
    std::ifstream in(std::string(VALDRA_CONTENT_DIR) + "/resources/" + path + ".json");
    std::stringstream text;
    text << in.rdbuf();
    return engine::AnimatorController::Read(nlohmann::json::parse(text.str()), path + ".json", engine().types());
  }

  // An object tagged "GameManager" whose director is switched off: its fields and members
  // serve, its level start does not run.
  GameManager* AddDirector() {
    engine::GameObject* go = engine().CreateObject("GameManager");
    go->SetTag("GameManager");
    auto* gm = go->AddComponent<GameManager>();
    gm->SetEnabled(false);
    return gm;
  }

  // A character as the director's spawner makes it: animator, agent-less body, outline.
  CharacterManager* AddCharacter(const std::string& name, const std::string& tag, glm::vec3 position = glm::vec3(0.0f),
                                 bool withAgent = false) {
    engine::GameObject* go = engine().CreateObject(name);
    go->SetTag(tag);
    go->transform().SetPosition(position);
    go->AddComponent<engine::Animator>()->SetController(CharacterController());
    go->AddComponent<engine::CapsuleCollider>();
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    go->AddComponent<engine::Outline>();
    if (withAgent) go->AddComponent<engine::NavMeshAgent>();
    auto* c = go->AddComponent<CharacterManager>();
    return c;
  }

  // The survivor's body "PlayerMain" tagged "Player" under a root, with its controller.
  PlayerManager* AddSurvivor(glm::vec3 position = glm::vec3(0.0f)) {
    engine::GameObject* root = engine().CreateObject("Player");
    engine::GameObject* main = engine().CreateObject("PlayerMain", root);
    main->SetTag("Player");
    main->transform().SetPosition(position);
    main->AddComponent<engine::ThirdPersonController>();
    main->AddComponent<engine::CapsuleCollider>();
    main->AddComponent<engine::Rigidbody>();
    main->AddComponent<engine::Outline>();
    return main->AddComponent<PlayerManager>();
  }

  void Frames(int n, float dt = 0.1f) { pw.world.Frames(n, dt); }

 private:
  template <class H>
  static void AddHost(engine::GameObject& bus, const char* invoker) {
    bus.AddComponent<H>()->invoker = invoker;
  }
};

// The loot list of these items (money as {0, amount}).
inline LootList Loot(std::initializer_list<std::pair<int, int>> rows) {
  LootList list = NewLootList();
  for (auto [item, placement] : rows) {
    auto row = std::make_shared<MetricsTypes::Inventory>();
    row->item_id = item;
    row->placement = item == 0 ? placement : 0;
    row->count = "1";
    list->push_back(row);
  }
  return list;
}

}  // namespace combat_test
