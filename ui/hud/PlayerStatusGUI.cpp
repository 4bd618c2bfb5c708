/*
 * Draws the survivor's vitals from PlayerData onto labels, bars and cells. Start takes the oxygen
 * maximum from the worn mask, subscribes to the event bus and draws once; after that a dressing
 * event changes only the maximum, and a "Profile" status redraws everything through
 * updateVitalState. A redraw compares food and health with the values of the redraw before, makes
 * a changed bar translucent and has a delayed call restore it. setHP writes the health bar and its
 * label outside that comparison.
 */
#include "ui/hud/PlayerStatusGUI.hpp"

#include <optional>
#include <string>

#include "engine/canvas/Image.hpp"
#include "engine/canvas/PlainText.hpp"
#include "engine/canvas/TextMesh.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/SceneManager.hpp"
#include "foundation/events/EventsServer.hpp"
#include "foundation/global/Services.hpp"
#include "player/state/PlayerData.hpp"
#include "ui/hud/VitalBars.hpp"

namespace {

// Both the cap on the player's energy and the number of cells drawn.
constexpr int kEnergyCells = 13;
constexpr float kHealthBarY = 30.6f;
constexpr float kFoodBarY = -29.7f;
constexpr float kFlashAlpha = 200.0f / 255.0f;
constexpr float kFlashTime = 0.1f;  // seconds

PlayerData* Player() { return Services::Get(&Global::PlayerData, "PlayerData"); }

// The worn mask's count, none without a mask or with an unreadable count (logged).
std::optional<float> MaskCount(const gearData& gear) {
  // None stands for two cases here, no mask and an unreadable count; callers that must tell them
  // apart look at gear.mask itself.
  if (!gear.mask) return std::nullopt;
  const std::optional<float> count = VitalBars::MaskCount(gear.mask->count);
  if (!count) engine::Log::Warning("PlayerStatusGUI: the mask's count is not a number, drawn as no mask");
  return count;
}

// Writes the text on the object's label, the rich one first.
void SetLabel(const engine::Handle<engine::GameObject>& go, const std::string& text) {
  engine::GameObject* o = go.Get();
  if (!o) return;
  if (auto* rich = o->GetComponent<engine::TextMesh>())
    rich->text = text;
  else if (auto* plain = o->GetComponent<engine::PlainText>())
    plain->text = text;
}

// A vital value on its label, rounded as that kind of label rounds it.
void SetWhole(const engine::Handle<engine::GameObject>& go, float value) {
  engine::GameObject* o = go.Get();
  if (!o) return;
  if (auto* rich = o->GetComponent<engine::TextMesh>())
    rich->text = VitalBars::RichWhole(value);
  else if (auto* plain = o->GetComponent<engine::PlainText>())
    plain->text = VitalBars::PlainWhole(value);
}

void SetBarColor(const engine::Handle<engine::GameObject>& bar, float alpha) {
  if (engine::GameObject* o = bar.Get())
    if (auto* image = o->GetComponent<engine::Image>()) image->color = engine::Color{1.0f, 1.0f, 1.0f, alpha};
}

// Sets the whole local position, so the bar's y comes from the caller's constant and z becomes 0,
// whatever the scene had.
void PlaceBar(const engine::Handle<engine::GameObject>& bar, float x, float y) {
  if (engine::GameObject* o = bar.Get()) o->transform().SetLocalPosition(glm::vec3(x, y, 0.0f));
}

}  // namespace

void PlayerStatusGUI::Start() {
  // Must come before the draw at the end of Start, which scales the oxygen bar by airLimit.
  if (PlayerData* player = Player()) airLimit = VitalBars::AirLimit(MaskCount(player->getPlayerEquipment()));
  if (EventsServer* bus = Services::EventsServer()) {
    bus->AddListener<DressingEvent>(this, &PlayerStatusGUI::onDressingEvent);
    bus->AddListener<UpdateStatusEvent>(this, &PlayerStatusGUI::OnUpdateStatusEvent);
  }
  updateVitalState();
}

// Only the oxygen bar's maximum follows the equipment; the bars redraw on "Profile".
void PlayerStatusGUI::onDressingEvent(std::shared_ptr<DressingEvent>) {
  if (PlayerData* player = Player()) airLimit = VitalBars::AirLimit(MaskCount(player->getPlayerEquipment()));
}

void PlayerStatusGUI::OnUpdateStatusEvent(std::shared_ptr<UpdateStatusEvent> ev) {
  if (ev && ev->type == "Profile") updateVitalState();
}

void PlayerStatusGUI::updateVitalState() {
  PlayerData* player = Player();
  if (!player) return;
  // The cap is written back to the player data, not just drawn: an energy of 15 is 13 from here
  // on.
  if (player->energy > kEnergyCells) player->energy = kEnergyCells;
  const int energy = player->energy;
  const float health = player->health, food = player->food;
  const gearData gear = player->getPlayerEquipment();

  if (engine::GameObject* icon = radIcon.Get()) {
    const engine::Scene* scene = gameObject().engine().scenes().activeScene();
    // Shown only in the scene "Street" without a mask. A mask with an unreadable count still hides
    // it, although the oxygen bar treats that as no mask.
    icon->SetActive(scene && scene->name() == "Street" && !gear.mask);
  }
  const int oxygen = VitalBars::Oxygen(MaskCount(gear));
  SetLabel(levelText, "<color=#FF9900>" + std::to_string(player->level) + "</color> lvl");
  SetLabel(expText, "<color=#E1B155>" + std::to_string(player->exp) + "</color>/" + std::to_string(player->expMax));
  // The mask object is only tested for presence. The bar moves along x and keeps its own y and z.
  if (engine::GameObject* bar = oxyBar.Get(); bar && oxyBarMask.Get()) {
    glm::vec3 at = bar->transform().localPosition();
    at.x = VitalBars::OxygenBarX(static_cast<float>(oxygen), airLimit);
    bar->transform().SetLocalPosition(at);
  }
  PlaceBar(healthBar, VitalBars::HealthFoodBarX(health, player->healthMax), kHealthBarY);
  SetWhole(healthValue, health);
  PlaceBar(foodBar, VitalBars::HealthFoodBarX(food, player->foodMax), kFoodBarY);
  SetWhole(foodValue, food);
  if (engine::GameObject* cells = enCellParent.Get()) {
    // Stops at the children there are, so a shorter row of cells is no error. An energy of 5 fills
    // cells 0 to 4; 0 or less fills none.
    for (int i = 0; i < kEnergyCells && static_cast<std::size_t>(i) < cells->childCount(); ++i)
      if (auto* image = cells->GetChild(static_cast<std::size_t>(i))->GetComponent<engine::Image>())
        image->sprite = i < energy ? "energy-seg-full" : "energy-seg-def";
  }
  // The stored values start at 0, so the first redraw flashes the bars unless food or health is
  // itself 0.
  if (food != oldFoodVal) {
    SetBarColor(foodBar, kFlashAlpha);
    Invoke("returnFoodBar", kFlashTime);
  }
  if (health != oldHealthVal) {
    SetBarColor(healthBar, kFlashAlpha);
    Invoke("returnHealthBar", kFlashTime);
  }
  // Stored after both comparisons, which need the values of the previous redraw.
  oldFoodVal = food;
  oldHealthVal = health;
}

// Called by name through Invoke, so the string in updateVitalState must match this method's name;
// the same holds for returnHealthBar.
void PlayerStatusGUI::returnFoodBar() { SetBarColor(foodBar, 1.0f); }

void PlayerStatusGUI::returnHealthBar() { SetBarColor(healthBar, 1.0f); }

// Takes health on a scale of 0 to 100, not healthMax, and adds a percent sign that a redraw does
// not write. oldHealthVal stays as it was, so the next redraw still compares with the last one.
void PlayerStatusGUI::setHP(float valueHealth) {
  PlaceBar(healthBar, VitalBars::HealthFoodBarX(valueHealth, 100.0f), kHealthBarY);
  SetLabel(healthValue, VitalBars::PlainWhole(valueHealth) + "%");
}
