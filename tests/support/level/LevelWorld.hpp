#pragma once
// The test world of the level's props: the player state's world (global object, stores, bus,
// PlayerData), a sound manager with the game's one-shot clips, an active scene of a given name
// and a player body that walks into triggers. What scene exits ask of the chapter screen is
// recorded by a fake screen under a "Windows" root.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/PlayedSounds.hpp"
#include "engine/core/Engine.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/SceneManager.hpp"
#include "foundation/audio/SimpleAudioManager.hpp"
#include "level/LevelTypes.hpp"
#include "level/world/ChapterScreen.hpp"
#include "tests/support/player/PlayerWorld.hpp"

namespace level_test {

class FakeChapterScreen : public engine::Component, public IChapterScreen {
 public:
  std::vector<std::string> asked;
  void gotoScene(const std::string& sceneName) override { asked.push_back(sceneName); }
};

class LevelWorld {
 public:
  player_test::PlayerWorld player;
  engine::Engine& engine = player.world.engine;

  LevelWorld() { RegisterLevelTypes(engine.types()); }

  // The global object with its services and the sound manager, then an empty scene `scene`
  // made active (the global object stays).
  void Boot(const std::string& scene = "Base") {
    player.Boot();
    AddLevelHosts(G::O->EventsServer->gameObject());
    auto* audio = engine.CreateObject("Audio", player.world.globals);
    audio->SetActive(false);
    audio->AddComponent<engine::AudioSource>();
    auto* manager = audio->AddComponent<SimpleAudioManager>();
    manager->audioClips = {engine::AudioClip::Make("door", 0.5f)};
    G::O->SimpleAudioManager = manager;
    audio->SetActive(true);
    OpenScene(scene);
    engine::PlayedSounds::Get().Clear();
  }

  engine::Scene& OpenScene(const std::string& name, const std::string& json = R"({"objects": []})") {
    player.world.WriteScene(name, json);
    return engine.scenes().LoadScene(name);
  }

  // A body on `tag` that moves with its transform (a kinematic rigid body), as characters do.
  engine::GameObject* AddBody(const std::string& name, const std::string& tag, glm::vec3 at) {
    auto* body = engine.CreateObject(name);
    body->SetTag(tag);
    body->transform().SetPosition(at);
    body->AddComponent<engine::BoxCollider>()->size = glm::vec3(0.6f, 2.0f, 0.6f);
    auto* rb = body->AddComponent<engine::Rigidbody>();
    rb->isKinematic = true;
    rb->useGravity = false;
    return body;
  }
  // A trigger box of `size` at `at`.
  engine::GameObject* AddTrigger(const std::string& name, glm::vec3 at, glm::vec3 size = glm::vec3(2.0f)) {
    auto* go = engine.CreateObject(name);
    go->transform().SetPosition(at);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->size = size;
    box->isTrigger = true;
    return go;
  }

  // "Windows" with a router and, unless `withScreen` is false, a chapter window whose screen
  // records the requests.
  FakeChapterScreen* AddWindows(bool withRouter = true, bool withScreen = true) {
    auto* windows = engine.CreateObject("Windows");
    if (withRouter) windows->AddComponent<game_test::FakeWindowRouter>();
    if (!withScreen) return nullptr;
    auto* chapter = engine.CreateObject("ChapterWindow", windows);
    chapter->SetActive(false);
    return chapter->AddComponent<FakeChapterScreen>();
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Tick(0.02f);
  }
  // Moves `body` to `to` and lets the physics see it.
  void MoveTo(engine::GameObject* body, glm::vec3 to) {
    body->transform().SetPosition(to);
    Step(2);
  }

  // The event types the level raises and hears, beside the player state's.
  static void AddLevelHosts(engine::GameObject& bus) {
    bus.AddComponent<RouteEventHost>()->invoker = "events/RouteEvent";
    bus.AddComponent<BridgeEventHost>()->invoker = "events/BridgeEvent";
    bus.AddComponent<SearchCorpseEventHost>()->invoker = "events/SearchCorpseEvent";
    bus.AddComponent<WaypointEventHost>()->invoker = "events/WaypointEvent";
    bus.AddComponent<TargetEventHost>()->invoker = "events/TargetEvent";
    bus.AddComponent<ZoneEventHost>()->invoker = "events/ZoneEvent";
    bus.AddComponent<PopupEventHost>()->invoker = "events/PopupEvent";
    bus.AddComponent<AttackButtonStatusEventHost>()->invoker = "events/AttackButtonStatusEvent";
    bus.AddComponent<PrizeEventHost>()->invoker = "events/PrizeEvent";
    bus.AddComponent<ScenarioEventHost>()->invoker = "events/ScenarioEvent";
    bus.AddComponent<UpdateOdinEventHost>()->invoker = "events/UpdateOdinEvent";
  }

  std::vector<std::string> Played() const {
    std::vector<std::string> out;
    for (const auto& p : engine::PlayedSounds::Get().entries()) out.push_back(p.clip);
    return out;
  }
};

}  // namespace level_test
