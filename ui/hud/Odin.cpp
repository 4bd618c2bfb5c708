#include "ui/hud/Odin.hpp"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/canvas/Image.hpp"
#include "engine/canvas/TextMesh.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Scene.hpp"
#include "engine/scene/Resources.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/view/ThirdPersonController.hpp"
#include "foundation/base/TextForm.hpp"
#include "foundation/data/DataManager.hpp"
#include "foundation/data/records/DictBase.hpp"
#include "foundation/data/records/DictWorld.hpp"
#include "foundation/data/records/L10n.hpp"
#include "foundation/data/records/Metrics.hpp"
#include "foundation/events/EventsServer.hpp"
#include "foundation/global/Services.hpp"
#include "foundation/global/Variables.hpp"
#include "foundation/l10n/LocalizationManager.hpp"
#include "foundation/ui/SpritesCatalog.hpp"
#include "player/cells/ObjectsGenerator.hpp"
#include "ui/hud/HudWindows.hpp"
#include "ui/windows/WindowProcessor.hpp"

namespace {

// The map's numbers as each level scene starts them.
constexpr float kLocationPlaceX = 109.81f, kLocationPlaceY = 12.55f;
constexpr float kMinimapDistance = 5.8f;
constexpr float kMinimapX = -176.0f, kMinimapY = -103.0f;
constexpr float kMinimapScale = 35.7f;
// The building number of the shop, which has no production window of its own.
constexpr int kShopBuilding = 6;

// The body's heading in degrees about the vertical axis, from its local facing (+Z forward):
// read from the facing itself, as Euler angles fold headings beyond 90 degrees.
float HeadingOf(const engine::Transform& body) {
  const glm::vec3 f = body.localRotation() * engine::kForward;
  return glm::degrees(std::atan2(f.x, f.z));
}

// The router on the HUD's "Windows", or null with a line naming the button that did nothing.
WindowProcessor* RouterFor(const engine::GameObject& hud, const char* button) {
  return HudWindows::RouterFor(hud, "HUD", button);
}

}  // namespace

void Odin::Start() {
  EventsServer* bus = Services::EventsServer();
  if (bus) {
    bus->AddListener<DressingEvent>(this, &Odin::onDressingEvent);
    bus->AddListener<HeroEvent>(this, &Odin::OnGameStarted);
    bus->AddListener<UpdateOdinEvent>(this, &Odin::UpdatePinnedObjectsListener);
    bus->AddListener<PopupEvent>(this, &Odin::updateTaskPopup);
    bus->AddListener<PopupEvent>(this, &Odin::PopupStatusListner);
    bus->AddListener<TargetEvent>(this, &Odin::UpdateTasksOnTarget);
    bus->AddListener<EnemyHPEvent>(this, &Odin::showEnemyHP);
    bus->AddListener<UseWeaponEvent>(this, &Odin::onUseWeaponEvent);
    bus->AddListener<UpdateStatusEvent>(this, &Odin::OnUpdateStatusEvent);
    bus->AddListener<PrizeEvent>(this, &Odin::GivePrizeListener);
    bus->AddListener<InfoShowEvent>(this, &Odin::showInfoBlock);
  }
  updateCurrentWeaponDurability(false);
  if (bus) {
    // Through its own handler this draws the quick buttons.
    auto consume = std::make_shared<UpdateStatusEvent>();
    consume->type = "ConsumeItem";
    bus->Invoke(consume);
  }
}

void Odin::Update() {
  if (!isGameStarted) return;
  engine::ThirdPersonController* player = cc.Get();
  if (!player) return;  // the map freezes while the player is gone
  StepTaskBlock();

  const engine::Transform& body = player->transform();
  const glm::vec3 at = body.position();
  playerX = locationPlaceX - at.x;
  playerY = locationPlaceY - at.z;
  if (engine::GameObject* map = minimap.Get())
    map->transform().SetLocalPosition({minimapX - playerX * minimapScale, minimapY - minimapScale * playerY, 0.0f});
  if (engine::GameObject* arrow = playerArrow.Get())
    arrow->transform().SetRotation(glm::quat(glm::radians(glm::vec3(0.0f, 0.0f, 180.0f - HeadingOf(body)))));
  PlaceListedPins();
}

void Odin::OnGameStarted(std::shared_ptr<HeroEvent> ev) {
  (void)ev;  // every status runs the same step
  engine::Engine& e = gameObject().engine();
  if (engine::GameObject* main = e.Find("PlayerMain")) cc = main->GetComponent<engine::ThirdPersonController>();
  guiLayer = e.Find("GUI Layer");
  minimap = e.Find("Minimap");
  minimapFrame = e.Find("Minimap Frame");
  playerArrow = e.Find("Player Arrow");
  if (engine::GameObject* gui = guiLayer.Get()) guiScaleValue = gui->transform().localScale().x;

  // A failing step must not end the raiser's (the player's delayed start, a kill, a pickup):
  // each is guarded, and the level still counts as started.
  engine::Engine::Guard(&gameObject(), "pin scan", [this] { UpdatePinnedObjects(); });
  isGameStarted = true;

  playerX = playerY = 0.0f;
  locationPlaceX = kLocationPlaceX;
  locationPlaceY = kLocationPlaceY;
  minimapDistance = kMinimapDistance;
  minimapX = kMinimapX;
  minimapY = kMinimapY;
  minimapScale = kMinimapScale;
  engine::Log::Info("minimapDistance = " + TextForm::Of(minimapDistance));

  engine::Engine::Guard(&gameObject(), "target pins", [] {
    if (ObjectsGenerator* factory = Services::Get(&Global::ObjectsGenerator, "ObjectsGenerator"))
      factory->updateTargetPins();
  });
  engine::Engine::Guard(&gameObject(), "task counter", [this] { WriteTaskCounter(); });
  engine::Engine::Guard(&gameObject(), "location", [this] { ShowLocation(); });
}

void Odin::ShowLocation() {
  DataManager* dictionary = Services::Dictionary();
  const engine::Scene* active = gameObject().engine().scenes().activeScene();
  if (!dictionary || !active) return;
  engine::GameObject* name = LocationName.Get();
  engine::GameObject* icon = LocationIcon.Get();
  for (const auto& row : dictionary->GetTableData<DictTypes::Locations>()) {
    if (row->scene_name.value_or("") != active->name()) continue;
    const std::string iconName = row->location_icon.value_or("");
    if (icon) {
      bool shown = false;
      if (!iconName.empty()) {
        const std::string sprite = SpritesCatalog::Folders::loc + iconName;
        if (gameObject().engine().resources().Exists(sprite)) {
          // The engine knows no sprite sizes: the natural size is the template's rectangle.
          if (auto* image = icon->GetComponent<engine::Image>()) image->sprite = sprite;
          shown = true;
        } else {
          engine::Log::Info("MImage = " + sprite);
        }
      }
      icon->SetActive(shown);
    }
    auto* label = name ? name->GetComponent<engine::TextMesh>() : nullptr;
    if (!label) continue;
    if (LocalizationManager* texts = Services::L10n()) {
      bool found = false;
      auto text = texts->GetText<L10nTypes::Locations>(row->id, found);
      if (found) {
        row->text = text;
        label->text = text.value_or("");
      } else {
        engine::Log::Info("HUD: no Locations text " + std::to_string(row->id) + ", the location name is kept");
      }
    }
    if (icon) {
      // 30 units left of the name's text; the width is measured from the text as it is now.
      const glm::vec3 at = name->transform().localPosition();
      icon->transform().SetLocalPosition({at.x - label->preferredWidth() - 30.0f, at.y, at.z});
    }
  }
}

void Odin::showProductionWindow() {
  WindowProcessor* router = RouterFor(gameObject(), "the production button");
  if (!router) return;
  // Which building: the first one whose production the player has opened (reaching its zone
  // unlocks it), that is the lowest building id with is_production_unlocked 1 whose static row
  // names a production window (the shop excepted). With none the router is asked for building
  // 0, for which it opens nothing.
  int building = 0, type = 1;
  DataManager* metrics = Services::Metrics();
  DataManager* dictionary = Services::Dictionary();
  if (metrics && dictionary)
    for (const auto& row : metrics->GetTableData<MetricsTypes::Buildings>()) {
      if (row->is_production_unlocked != 1 || row->id == kShopBuilding || (building > 0 && row->id > building)) continue;
      bool known = false;
      auto dict = dictionary->GetRowData<DictTypes::Buildings>(row->id, known);
      if (!known || dict->name_text_id < 1 || dict->name_text_id == kShopBuilding) continue;
      building = row->id;
      type = dict->name_text_id;
    }
  if (building < 1) engine::Log::Info("HUD: no production building unlocked yet, the production button opens nothing");
  router->showProductionWindow(building, type);
}

void Odin::showShoppingWindow() {
  if (WindowProcessor* router = RouterFor(gameObject(), "the shop button")) router->showShopWindow(1, 1);
}

void Odin::showResearchWindow() {
  WindowProcessor* router = RouterFor(gameObject(), "the research button");
  if (!router) return;
  if (Variables* run = Services::Variables(); run && run->playerOnRaid) {
    engine::Log::Info("HUD: research is closed during a raid");
    return;
  }
  router->showResearchWindow();
}

void Odin::showDailyWindow() {
  if (WindowProcessor* router = RouterFor(gameObject(), "the daily reward button")) router->showDailyRewardWindow();
}

void Odin::showGameOverWindow() {
  if (WindowProcessor* router = RouterFor(gameObject(), "the game-over button")) router->showGameOverWindow();
}
