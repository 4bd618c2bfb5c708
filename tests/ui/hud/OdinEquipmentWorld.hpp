#pragma once
// The HUD's equipment side in a small scene: the player world with the item factory
// (CellsWorld), the popup, enemy-hit, prize and weapon-use hosts on its bus, and a "GUI Layer"
// holding an Odin whose ammunition bar, counters, enemy block, quick buttons, toast list and
// research button are plain objects with their image or label. Frames go by Tick at a fixed
// step; every status string, hero event, balance event and popup request sent is recorded in
// one ordered list.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/canvas/Image.hpp"
#include "engine/canvas/TextMesh.hpp"
#include "foundation/events/EventHosts.hpp"
#include "tests/support/player/CellsWorld.hpp"
#include "ui/UiTypes.hpp"
#include "ui/hud/Odin.hpp"

namespace hud_test {

// Static rows the tests use, beside the sample's: food and medicine pieces with round amounts.
inline constexpr const char* kQuickItems =
    "INSERT INTO Equipment (id, name, pic, strength_type, game_level, influence_attack, influence_speed,"
    " influence_shoot, influence_health, place_type, colore_type, influence_common, gun_type, name_text_id, price,"
    " is_premium, in_game, description_text_id, rate_of_fire) VALUES"
    " (901, 'Crackers', 'Crackers', 0, 1, 1, 1, 1, 1, 0, 31, 10, 0, 0, 1, 0, 1, 0, 0),"
    " (902, 'Stew', 'Stew', 0, 1, 1, 1, 1, 1, 0, 31, 25, 0, 0, 1, 0, 1, 0, 0),"
    " (903, 'Soup', 'Soup', 0, 1, 1, 1, 1, 1, 0, 31, 25, 0, 0, 1, 0, 1, 0, 0),"
    " (911, 'Salve', 'Salve', 0, 1, 1, 1, 1, 1, 0, 32, 40, 0, 0, 1, 0, 1, 0, 0),"
    " (912, 'Plaster', 'Plaster', 0, 1, 1, 1, 1, 1, 0, 32, 5, 0, 0, 1, 0, 1, 0, 0);";

class EquipmentHud {
 public:
  player_test::CellsWorld w;
  engine::GameObject* gui = nullptr;
  Odin* odin = nullptr;
  engine::Image* fill = nullptr;
  engine::GameObject* ammoBlock = nullptr;
  engine::TextMesh* ammoValue = nullptr;
  engine::TextMesh* clipValue = nullptr;
  engine::GameObject* enemyBlock = nullptr;
  engine::TextMesh* enemyTitle = nullptr;
  engine::GameObject* enemyBar = nullptr;
  engine::Image* enemyFace = nullptr;
  engine::Image* foodButton = nullptr;
  engine::Image* healButton = nullptr;
  engine::GameObject* infoBlock = nullptr;
  engine::Image* research = nullptr;
  std::vector<std::string> sent;  // "status X", "hero <status> <value>", "balance", "popup <id>"

  static constexpr float kFrame = 0.25f;  // exact in binary, below the engine's longest frame
  static constexpr const char* kToast = "UI/HudToast";

  explicit EquipmentHud(const std::string& dictionarySql = kQuickItems) {
    if (!dictionarySql.empty()) w.world.EditDictionary(dictionarySql);
    WriteToastTemplate();
  }

  // Boots the stores, the player and the factory, then the HUD, and runs its first frame.
  void Boot() {
    RegisterUiTypes(w.world.engine.types());
    w.BootFactory();
    engine::GameObject& bus = G::O->EventsServer->gameObject();
    bus.SetActive(false);  // the hosts wake with their invoker set
    bus.AddComponent<PopupEventHost>()->invoker = "events/PopupEvent";
    bus.AddComponent<EnemyHPEventHost>()->invoker = "events/EnemyHPEvent";
    bus.AddComponent<PrizeEventHost>()->invoker = "events/PrizeEvent";
    bus.AddComponent<UseWeaponEventHost>()->invoker = "events/UseWeaponEvent";
    bus.SetActive(true);
    Record();
    BuildHud();
    w.world.engine.Tick(0.0f);
    sent.clear();
  }

  PlayerData& player() { return *w.player; }
  void Frames(int n) { w.world.Frames(n, kFrame); }
  int Count(const std::string& entry) const {
    int n = 0;
    for (const auto& s : sent) n += s == entry;
    return n;
  }

  std::shared_ptr<UpdateStatusEvent> Status(const std::string& type) {
    auto ev = std::make_shared<UpdateStatusEvent>();
    ev->type = type;
    return ev;
  }

 private:
  void WriteToastTemplate() {
    const auto dir = w.world.dir.path() / "content/resources/UI";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "HudToast.json") << R"({
      "name": "Toast",
      "components": [{"type": "InfoItem", "infoImage": {"ref": "Toast/Picture"}, "infoText": {"ref": "Toast/Label"},
                      "lifeTime": 9}],
      "children": [
        {"name": "Picture", "components": [{"type": "Image", "sprite": "other/toast-default"}]},
        {"name": "Label", "components": [{"type": "TextMesh", "text": ""}]}
      ]})";
  }

  void Record() {
    EventsServer& bus = *G::O->EventsServer;
    engine::Handle<engine::Object> owner(G::O);
    bus.AddListener<UpdateStatusEvent>(owner, this, [this](const auto& e) { sent.push_back("status " + e->type); });
    bus.AddListener<HeroEvent>(owner, this, [this](const auto& e) {
      sent.push_back("hero " + std::to_string(static_cast<int>(e->status)) + " " + std::to_string(e->value));
    });
    bus.AddListener<UpdateBalanceEvent>(owner, this, [this](const auto&) { sent.push_back("balance"); });
    bus.AddListener<PopupEvent>(owner, this, [this](const auto& e) {
      if (e->action == PopupEvent::Actions::Request) sent.push_back("popup " + std::to_string(e->popupID));
    });
  }

  template <class T>
  T* Part(engine::GameObject* parent, const char* name) {
    return w.world.engine.CreateObject(name, parent)->AddComponent<T>();
  }

  void BuildHud() {
    engine::Engine& e = w.world.engine;
    gui = e.CreateObject("GUI Layer");
    fill = Part<engine::Image>(gui, "DurabilityFill");
    ammoBlock = e.CreateObject("AmmoBlock", gui);
    ammoValue = Part<engine::TextMesh>(ammoBlock, "AmmoValue");
    clipValue = Part<engine::TextMesh>(ammoBlock, "ClipValue");
    enemyBlock = e.CreateObject("EnemyBlock", gui);
    enemyBlock->SetActive(false);
    enemyTitle = Part<engine::TextMesh>(enemyBlock, "EnemyTitle");
    enemyBar = e.CreateObject("EnemyBar", enemyBlock);
    enemyFace = Part<engine::Image>(enemyBlock, "EnemyFace");
    foodButton = Part<engine::Image>(gui, "FoodButton");
    healButton = Part<engine::Image>(gui, "HealButton");
    infoBlock = e.CreateObject("InfoBlock", gui);
    research = Part<engine::Image>(gui, "ResearchButton");
    research->color = {0.5f, 0.5f, 0.5f, 1.0f};  // the content's colour until a raid starts or ends

    odin = gui->AddComponent<Odin>();
    odin->weaponDurabilityFill = &fill->gameObject();
    odin->ammoBlock = ammoBlock;
    odin->ammoValue = &ammoValue->gameObject();
    odin->clipValue = &clipValue->gameObject();
    odin->enemyBlock = enemyBlock;
    odin->enemyTitle = &enemyTitle->gameObject();
    odin->enemyBar = enemyBar;
    odin->enemyFace = &enemyFace->gameObject();
    odin->foodButton = &foodButton->gameObject();
    odin->healButton = &healButton->gameObject();
    odin->emptyFood = "other/food-empty";
    odin->emptyHeal = "other/heal-empty";
    odin->infoBlock = infoBlock;
    odin->infoPrefab = kToast;
    odin->researchButton = &research->gameObject();
  }
};

}  // namespace hud_test
