/*
 * Opens one window or banner for each test button press. The three window handlers look the router
 * up anew on every press, giving the button's name so that a missing router is logged against it.
 * The banner handler goes through the player state instead, and needs the text service as well.
 */
#include "ui/debug/ButtonTestScript.hpp"

#include "foundation/global/Services.hpp"
#include "foundation/l10n/LocalizationManager.hpp"
#include "player/state/PlayerData.hpp"
#include "ui/hud/HudWindows.hpp"
#include "ui/windows/WindowProcessor.hpp"

namespace {

WindowProcessor* Router(const engine::GameObject& self, const char* button) {
  return HudWindows::RouterFor(self, "ButtonTestScript", button);
}

}  // namespace

void ButtonTestScript::updateBalace() {
  PlayerData* player = Services::Get(&Global::PlayerData, "PlayerData");
  if (!player) return;
  LocalizationManager* texts = Services::L10n();
  if (!texts) return;
  std::string wording;
  try {
    // A text without a value becomes an empty wording and the banner is still requested; a
    // LocalizationManagerException ends the press.
    wording = texts->GetText("need_medical_item_banner").value_or("");
  } catch (const LocalizationManagerException& e) {
    engine::Log::Warning(std::string("ButtonTestScript.updateBalace: ") + e.what());
    return;
  }
  player->itemNeededBanner(1, wording);
}

void ButtonTestScript::GameOver() {
  if (WindowProcessor* router = Router(gameObject(), "GameOver")) router->showGameOverWindow();
}

void ButtonTestScript::LevelUp() {
  if (WindowProcessor* router = Router(gameObject(), "LevelUp")) router->ShowLevelUpWindow();
}

void ButtonTestScript::Special() {
  if (WindowProcessor* router = Router(gameObject(), "Special"))
    router->ShowSpecialWindow(kOfferItems[0], kOfferItems[1], kOfferItems[2], kOfferSecondsLeft, kOldPrice, kNewPrice,
                              kOfferId);
}
