#pragma once
// The HUD's task block world: the router's world (stores, player, bus) with every event host
// the HUD listens to, and a "GUI Layer" canvas (1280 x 720, local x scale = the GUI scale)
// holding an Odin with the task block's children, the task button, "UpgradeButton" and the finger.
// Targets 901 to 904 and their texts are the tests' own rows.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/canvas/Image.hpp"
#include "engine/canvas/RectTransform.hpp"
#include "engine/canvas/TextMesh.hpp"
#include "foundation/data/records/DictStory.hpp"
#include "foundation/data/records/Metrics.hpp"
#include "foundation/events/EventHosts.hpp"
#include "tests/support/ui/RouterWorld.hpp"
#include "ui/hud/Odin.hpp"

// The tests' way to the block step, without the frame step around it.
struct OdinTaskProbe {
  static void Step(Odin& odin) { odin.StepTaskBlock(); }
};

namespace hud_test {

class OdinTaskWorld {
 public:
  ui_test::RouterWorld r;
  engine::GameObject* gui = nullptr;
  Odin* odin = nullptr;
  engine::GameObject *block = nullptr, *text = nullptr, *check = nullptr, *icon = nullptr, *avatar = nullptr,
                     *counter = nullptr, *button = nullptr, *upgrade = nullptr, *finger = nullptr;

  // Our targets: 901 BringItemToBuilding "Bolt", 902 KillEnemies "bandit", 903 ReachPlace
  // without an icon, 904 FindItem without a text row. Their text ids point at no text row:
  // the text is found by the target's own id.
  OdinTaskWorld() {
    r.w.world.EditDictionary(
        "INSERT INTO Targets (id, target_type, target_text_id, target_icon) VALUES "
        "(901, 34, 7901, 'Bolt'), (902, 2, 7902, 'bandit'), (903, 1, 7903, ''), (904, 31, 7904, 'Rope')");
    r.w.EditLocalization(
        "INSERT OR REPLACE INTO Targets (id, English) VALUES (901, 'Bring bolts to the workshop'), "
        "(902, 'Kill the bandits'), (903, 'Reach the lake')");
  }

  engine::Engine& engine() { return r.w.world.engine; }

  // Boots the world and builds the canvas at that GUI scale.
  void Boot(float guiScale = 1.0f) {
    r.Boot();
    engine::GameObject& bus = G::O->EventsServer->gameObject();
    bus.SetActive(false);
    bus.AddComponent<PrizeEventHost>()->invoker = "events/PrizeEvent";
    bus.AddComponent<EnemyHPEventHost>()->invoker = "events/EnemyHPEvent";
    bus.AddComponent<UseWeaponEventHost>()->invoker = "events/UseWeaponEvent";
    bus.SetActive(true);
    gui = engine().CreateObject("GUI Layer");
    auto* rect = gui->AddComponent<engine::RectTransform>();
    rect->sizeDelta = glm::vec2(1280.0f, 720.0f);
    gui->transform().SetLocalScale(glm::vec3(guiScale, guiScale, 1.0f));
    gui->transform().SetLocalPosition(glm::vec3(640.0f * guiScale, 360.0f * guiScale, 0.0f));
    odin = gui->AddComponent<Odin>();
    odin->guiScaleValue = guiScale;
    odin->taskOrd = "ui/task-ord";
    odin->taskDone = "ui/task-done";
    block = Child("TaskBlock", gui, true);
    block->transform().SetPosition(glm::vec3(-890.0f * guiScale, 100.0f, 0.0f));
    text = Label("TaskText", block, "old text");
    check = Child("CheckImage", block, true);
    check->SetActive(false);
    icon = Child("TaskIcon", block, true);
    avatar = Child("Avatar", block, true);
    avatar->GetComponent<engine::Image>()->sprite = "characters/nobody";
    counter = Label("Counter", block, "");
    button = Child("TaskButton", gui, true);
    upgrade = Child("UpgradeButton", gui, true);
    upgrade->transform().SetLocalPosition(glm::vec3(410.7f, -250.9f, 0.0f));
    finger = Child("Finger", gui, true);
    finger->AddComponent<engine::Animator>()->SetController(engine::AnimatorController::Read(
        nlohmann::json::parse(R"({"clips": [{"name": "Idle", "length": 1.0, "loop": true},
                                            {"name": "Tap", "length": 0.5, "loop": true}],
                                 "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": [
                                   {"name": "Idle", "clip": "Idle"}, {"name": "ButtonTapVer2", "clip": "Tap"}]}]})"),
        "finger-controller.json", engine().types()));
    finger->SetActive(false);
    odin->taskBlock = block;
    odin->taskText = text;
    odin->taskCheckImage = check;
    odin->taskIcon = icon;
    odin->taskAvatar = avatar;
    odin->taskCounter = counter;
    odin->taskButton = button;
    odin->fingerObj = finger;
  }

  // A progress row of that target.
  void AddTarget(int dictId, int completed, const std::string& sender) {
    auto row = std::make_shared<MetricsTypes::Targets>();
    row->target_dict_id = dictId;
    row->completed = completed;
    row->sender = sender;
    r.w.Progress().AddRowData(row);
  }

  std::shared_ptr<PopupEvent> Popup(PopupEvent::Actions action, int popupId, int targetId) {
    auto ev = std::make_shared<PopupEvent>();
    ev->action = action;
    ev->popupID = popupId;
    if (action != PopupEvent::Actions::Request) {
      ev->popupData = std::make_shared<DictTypes::Popups>();
      ev->popupData->id = popupId;
      ev->popupData->target_id = targetId;
    }
    return ev;
  }
  std::shared_ptr<TargetEvent> Target(TargetEvent::Status status, int targetId) {
    auto ev = std::make_shared<TargetEvent>();
    ev->status = status;
    ev->targetID = targetId;
    return ev;
  }

  // Game time in frames of dt.
  void Run(float seconds, float dt = 0.05f) {
    for (float t = 0.0f; t < seconds - 1e-4f; t += dt) engine().Tick(dt);
  }

  static std::string Sprite(engine::GameObject* go) { return go->GetComponent<engine::Image>()->sprite; }
  static std::string Text(engine::GameObject* go) { return go->GetComponent<engine::TextMesh>()->text; }

 private:
  engine::GameObject* Child(const char* name, engine::GameObject* parent, bool image) {
    engine::GameObject* go = engine().CreateObject(name, parent);
    go->AddComponent<engine::RectTransform>();
    if (image) go->AddComponent<engine::Image>();
    return go;
  }
  engine::GameObject* Label(const char* name, engine::GameObject* parent, const char* initial) {
    engine::GameObject* go = Child(name, parent, false);
    go->AddComponent<engine::TextMesh>()->text = initial;
    return go;
  }
};

}  // namespace hud_test
