#pragma once
// The popup queue's world for its tests and its benchmark: the global object with its stores,
// an event bus with the popup and hero hosts, the sound manager and, on a child after "Events",
// the PopupsManager, as the start-up scene holds them. Its own popup template ("UI/TestPopup":
// an animated root, "AvatarIcon", "MainText", "Task" with "TaskIcon" and "TaskText", a "Button"
// whose press animation ends in OnButtonAnimation("ended")), level scenes with "Windows" and
// "GUI Layer", popup and task rows from 901 up with their texts, and stand-ins of a few sprites
// (a sprite is found when its resource exists). Every PopupEvent Show and Close is recorded.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/canvas/EventSystem.hpp"
#include "engine/core/Screen.hpp"
#include "engine/scene/SceneManager.hpp"
#include "foundation/audio/SimpleAudioManager.hpp"
#include "foundation/data/records/Metrics.hpp"
#include "foundation/events/EventHosts.hpp"
#include "foundation/events/EventsServer.hpp"
#include "tests/support/engine/UiBuilder.hpp"
#include "tests/support/foundation/EventBus.hpp"
#include "tests/support/foundation/GameWorld.hpp"
#include "ui/UiTypes.hpp"
#include "ui/popups/PopupController.hpp"
#include "ui/popups/PopupsManager.hpp"

namespace popups_test {

// A sent Show or Close: (action, popup id, whether it carried the popup's row).
struct Report {
  PopupEvent::Actions action;
  int popupID;
  bool withRow;
  bool operator==(const Report&) const = default;
};
inline Report Show(int id) { return {PopupEvent::Actions::Show, id, true}; }
inline Report Close(int id) { return {PopupEvent::Actions::Close, id, true}; }

// The closing animation lasts this long from "IsUsed"; the button's press this long.
constexpr float kCloseAnim = 0.5f;
constexpr float kPressAnim = 0.2f;
constexpr float kDt = 0.01f;

class PopupWorld {
 public:
  engine::test::ScopedScreen screen{1920, 1080};
  game_test::GameWorld w;
  engine::Engine& e = w.engine;
  PopupsManager* manager = nullptr;
  std::vector<Report> reports;
  // Runs inside the Close dispatch, after the recording of it.
  std::function<void(const PopupEvent&)> onClose;

  PopupWorld() {
    RegisterUiTypes(e.types());
    WriteContent();
    w.EditDictionary(
        "INSERT INTO Popups (id, main_text, icon, target_id, next_main_scenario, next_extra_scenario, main_text_id) "
        "VALUES (901, 'plain', 'tester', 0, 0, 0, 901), (902, 'reach', 'tester', 901, 0, 0, 902), "
        "(903, 'item', 'tester', 903, 0, 0, 903), (904, 'lost task', 'tester', 999, 0, 0, 904), "
        "(905, 'kill', 'tester', 905, 0, 0, 905), (906, 'bring', 'tester', 906, 0, 0, 906);"
        "INSERT INTO Targets (id, target_type, target_text_id, target_icon) VALUES "
        "(901, 1, 901, 'reach'), (903, 31, 903, 'CannedMeat'), (905, 2, 905, 'bandit'), (906, 34, 906, 'Radio');");
    w.EditTexts(
        "INSERT INTO Popups (id, English, Russian) VALUES (901, 'Plain words', 'x'), (902, 'Go there', 'x'), "
        "(903, 'Find it', 'x'), (904, 'Its task is gone', 'x'), (905, 'Fight', 'x'), (906, 'Carry', 'x');"
        "INSERT INTO Targets (id, English, Russian) VALUES (901, 'Go north', 'x'), (903, 'Find meat', 'x'), "
        "(905, 'Kill four', 'x'), (906, 'Bring the radio', 'x');");
  }

  // The global object as the start-up scene wakes it; then a level scene with both canvases.
  void Boot(const std::string& scene = "Level") {
    w.Boot([&](engine::GameObject& go, Global& g) {
      g.EventsServer = game_test::AddEventBus<PopupEventHost, HeroEventHost>(go);
      auto* audio = e.CreateObject("Audio", &go);
      audio->AddComponent<engine::AudioSource>();
      auto* sounds = audio->AddComponent<SimpleAudioManager>();
      sounds->audioClips = {engine::AudioClip::Make("popup", 0.5f)};
      g.SimpleAudioManager = sounds;
      manager = e.CreateObject("Popups", &go)->AddComponent<PopupsManager>();
      manager->popupTemplate = "UI/TestPopup";
      g.PopupsManager = manager;
    });
    engine::Handle<engine::Object> owner(G::O);
    G::O->EventsServer->AddListener<PopupEvent>(owner, this, [this](const std::shared_ptr<PopupEvent>& ev) {
      if (ev->action == PopupEvent::Actions::Request) return;
      reports.push_back({ev->action, ev->popupID, ev->popupData && ev->popupData->id == ev->popupID});
      if (ev->action == PopupEvent::Actions::Close && onClose) onClose(*ev);
    });
    e.Tick(0.0f);  // the texts choose their language when they start
    if (!scene.empty()) Open(scene);
  }

  // Scenes: "Level" (both canvases and a button under "Windows"), "HudOnly" ("GUI Layer"
  // only) and "Loading" (no canvas).
  void Open(const std::string& scene) { e.scenes().LoadScene(scene); }

  void Request(int id) {
    auto ev = std::make_shared<PopupEvent>();
    ev->action = PopupEvent::Actions::Request;
    ev->popupID = id;
    G::O->EventsServer->Invoke(ev);
  }

  void Run(float seconds) {
    const double end = e.time().time + seconds - kDt / 2;
    while (e.time().time < end) e.Tick(kDt);
  }

  // The live popups under the active scene's canvases, in the order made.
  std::vector<PopupController*> Popups() const { return e.FindObjectsOfType<PopupController>(true); }
  // The newest popup on screen (an older one may still wait for its destruction).
  PopupController* Head() const {
    const auto popups = Popups();
    for (auto it = popups.rbegin(); it != popups.rend(); ++it)
      if ((*it)->gameObject().activeInHierarchy()) return *it;
    return nullptr;
  }
  engine::GameObject* Substrate() const { return manager->substrate.Get(); }

  // Taps the head's button and runs frames until it has reported "closed" (its press and
  // closing animations played out), at most 2 s. False when there was nothing to tap or no close.
  bool TapAway() {
    PopupController* head = Head();
    if (!head || !head->button.Get() || !engine::EventSystem::Of(e).TapObject(*head->button.Get())) return false;
    return RunUntilClosed();
  }
  bool RunUntilClosed() {
    const auto closes = [this] {
      return std::count_if(reports.begin(), reports.end(),
                           [](const Report& r) { return r.action == PopupEvent::Actions::Close; });
    };
    const auto before = closes();
    for (int i = 0; i < 200 && closes() == before; ++i) e.Tick(kDt);
    return closes() > before;
  }

  int Counted(int id) {
    auto row = G::O->Metrics->Find<MetricsTypes::Popups>([id](const MetricsTypes::Popups& r) { return r.popup_dict_id == id; });
    return row ? row->count : 0;
  }

 private:
  void Write(const std::string& path, const std::string& text) {
    const auto file = w.dir.path() / "content" / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }

  void WriteContent() {
    Write("resources/Animators/TestPopup.json", R"({
      "parameters": [{"name": "IsReady", "type": "bool"}, {"name": "IsUsed", "type": "bool"}],
      "clips": [{"name": "Hidden", "length": 1.0, "loop": true}, {"name": "Open", "length": 0.3},
                {"name": "Close", "length": 0.5, "events": [{"time": 0.5, "function": "OnAnimationClose", "argument": "ended"}]}],
      "layers": [{"name": "Base Layer", "defaultState": "Hidden", "states": [
        {"name": "Hidden", "clip": "Hidden", "transitions": [{"to": "Opened", "conditions": [{"parameter": "IsReady", "mode": "if"}]}]},
        {"name": "Opened", "clip": "Open", "transitions": [{"to": "Closing", "conditions": [{"parameter": "IsUsed", "mode": "if"}]}]},
        {"name": "Closing", "clip": "Close"}]}]})");
    Write("resources/Animators/TestPopupButton.json", R"({
      "clips": [{"name": "Still", "length": 1.0, "loop": true},
                {"name": "Press", "length": 0.2, "events": [{"time": 0.2, "function": "OnButtonAnimation", "argument": "ended"}]}],
      "layers": [{"name": "Base Layer", "defaultState": "Still", "states": [
        {"name": "Still", "clip": "Still"},
        {"name": "ButtonPress", "clip": "Press", "transitions": [{"to": "Still", "exitTime": 1.0}]}]}]})");
    Write("resources/UI/TestPopup.json", R"({"name": "TestPopup", "components": [
        {"type": "RectTransform", "sizeDelta": [900, 500]},
        {"type": "Animator", "controller": "Animators/TestPopup"}, {"type": "PopupController"}],
      "children": [
        {"name": "AvatarIcon", "position": [-300, 0, 0], "components": [{"type": "RectTransform", "sizeDelta": [200, 200]},
                                                                          {"type": "Image", "sprite": "characters/template"}]},
        {"name": "MainText", "position": [0, 100, 0], "components": [{"type": "RectTransform", "sizeDelta": [500, 100]},
                                                                       {"type": "TextMesh", "text": "template words"}]},
        {"name": "Task", "position": [0, -100, 0], "components": [{"type": "RectTransform", "sizeDelta": [500, 60]}], "children": [
          {"name": "TaskIcon", "position": [-200, 0, 0], "components": [
            {"type": "RectTransform", "sizeDelta": [60, 60]}, {"type": "Image", "sprite": "targets/template"},
            {"type": "Animation", "clip": "Pulse", "clips": [{"name": "Pulse", "length": 0.5}]}]},
          {"name": "TaskText", "components": [{"type": "RectTransform", "sizeDelta": [400, 60]},
                                               {"type": "TextMesh", "fontSize": 20, "text": "template task"}]}]},
        {"name": "Button", "position": [300, -200, 0], "components": [
          {"type": "RectTransform", "sizeDelta": [200, 80]}, {"type": "Image"},
          {"type": "Button", "onClick": [{"ref": "TestPopup", "component": "PopupController", "operation": "OnButtonPress"}]},
          {"type": "Animator", "controller": "Animators/TestPopupButton"}, {"type": "PopupButtonRelay"}]}]})");
    const std::string windows = R"({"name": "Windows", "components": [{"type": "Canvas", "sortingOrder": 1}],
        "children": [{"name": "ShopButton", "components": [{"type": "RectTransform", "sizeDelta": [1920, 1080]},
                                                           {"type": "Image"}, {"type": "Button"}]}]})";
    const std::string gui = R"({"name": "GUI Layer", "components": [{"type": "Canvas", "sortingOrder": 2}]})";
    Write("scenes/Level.json", R"({"objects": [)" + windows + ", " + gui + "]}");
    Write("scenes/HudOnly.json", R"({"objects": [)" + gui + "]}");
    Write("scenes/Loading.json", R"({"objects": [{"name": "Spinner"}]})");
    for (const char* sprite : {"characters/tester", "targets/reach", "targets/bandit", "Equipment/CannedMeat", "Equipment/Radio"})
      Write(std::string("resources/") + sprite + ".json", R"({"name": "sprite"})");
  }
};

}  // namespace popups_test
