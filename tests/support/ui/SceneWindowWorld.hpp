#pragma once
// The scene windows' test world: the router's world (RouterWorld) with the level-up host on the
// bus, and helpers that build a window's children under a hidden window
// object below "Windows": images, text labels, animators with named states, canvas groups.
// The window's results sent on the bus are counted.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/canvas/CanvasGroup.hpp"
#include "engine/canvas/Image.hpp"
#include "engine/canvas/RectTransform.hpp"
#include "engine/canvas/TextMesh.hpp"
#include "tests/support/ui/RouterWorld.hpp"

namespace ui_test {

class SceneWindowWorld {
 public:
  RouterWorld r;
  std::shared_ptr<engine::FakeClock> clock = r.w.world.clock;  // the world's wall clock
  int levelUps = 0;
  std::vector<GameOverEvent::Status> gameOvers;

  void Boot() {
    r.Boot();
    engine::GameObject& bus = G::O->EventsServer->gameObject();
    bus.SetActive(false);
    bus.AddComponent<LevelUpEventHost>()->invoker = "events/LevelUpEvent";
    bus.SetActive(true);
    engine::Handle<engine::Object> owner(G::O);
    G::O->EventsServer->AddListener<LevelUpEvent>(owner, this, [this](const auto&) { ++levelUps; });
    G::O->EventsServer->AddListener<GameOverEvent>(owner, this,
                                                   [this](const auto& e) { gameOvers.push_back(e->status); });
  }
  engine::Engine& engine() { return r.w.world.engine; }
  // Game time in frames of at most 0.1 s; 0 runs one frame.
  void Tick(float seconds) {
    do {
      const float step = seconds < 0.1f ? seconds : 0.1f;
      engine().Tick(step);
      seconds -= step;
    } while (seconds > 1e-6f);
  }

  // A hidden window under "Windows" with the backdrop and the popup group every scene window has.
  engine::GameObject* Window(const char* name) {
    engine::GameObject* w = r.Window(name);
    w->AddComponent<engine::RectTransform>();
    Child("BackgroundImage", w)->AddComponent<engine::Image>()->color = {0.0f, 0.0f, 0.0f, 0.6f};
    Child("Popup", w)->AddComponent<engine::CanvasGroup>();
    return w;
  }
  engine::GameObject* Child(const std::string& name, engine::GameObject* parent) {
    return engine().CreateObject(name, parent);
  }
  engine::TextMesh* Label(const std::string& name, engine::GameObject* parent) {
    return Child(name, parent)->AddComponent<engine::TextMesh>();
  }
  engine::Image* Picture(const std::string& name, engine::GameObject* parent) {
    return Child(name, parent)->AddComponent<engine::Image>();
  }
  // An animator whose default state is "Idle", with the given states (1 s clips, not looping).
  engine::Animator* Animated(const std::string& name, engine::GameObject* parent, const std::vector<std::string>& states) {
    nlohmann::json clips = nlohmann::json::array({{{"name", "Idle"}, {"length", 1.0}, {"loop", true}}});
    nlohmann::json list = nlohmann::json::array({{{"name", "Idle"}, {"clip", "Idle"}}});
    for (const std::string& s : states) {
      clips.push_back({{"name", s}, {"length", 1.0}});
      list.push_back({{"name", s}, {"clip", s}});
    }
    nlohmann::json doc = {{"clips", clips},
                          {"layers", nlohmann::json::array({{{"name", "Base Layer"}, {"defaultState", "Idle"}, {"states", list}}})}};
    auto* animator = Child(name, parent)->AddComponent<engine::Animator>();
    animator->SetController(engine::AnimatorController::Read(doc, name + ".json", engine().types()));
    return animator;
  }
};

}  // namespace ui_test
