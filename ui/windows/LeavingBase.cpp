/*
 * Fills one window for either of two refusals and carries out the remedy it offers. Start writes
 * the two button labels, which do not change; showBaseWarningWindow sets everything that depends
 * on the case and keeps the case in isFoodWindow. clickButton reads that flag later to choose
 * between the delayed shop and the bed event.
 */
#include "ui/windows/LeavingBase.hpp"

#include <memory>

#include "engine/canvas/Image.hpp"
#include "engine/canvas/TextMesh.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "foundation/events/EventsServer.hpp"
#include "foundation/events/UpdateStatusEvent.hpp"
#include "foundation/global/Services.hpp"
#include "ui/windows/WindowProcessor.hpp"

namespace {

void SetLabel(const engine::Handle<engine::GameObject>& object, const std::string& key) {
  // An object or label that is not there is passed over without a log line.
  if (engine::GameObject* go = object.Get())
    if (auto* label = go->GetComponent<engine::TextMesh>()) label->text = SceneWindow::Localized(key, "LeavingBase");
}

void Show(const engine::Handle<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* go = object.Get()) go->SetActive(shown);
}

}  // namespace

void LeavingBase::Start() {
  SetLabel(buttonTextObjectFood, "to_campfire");
  SetLabel(buttonTextObjectEnergy, "to_bed");
}

void LeavingBase::OnEnable() {
  // The backdrop is the content's choice here: without one there is nothing to fit.
  if (children().Contains("BackgroundImage")) window_.Opened(*this);
}

void LeavingBase::showBaseWarningWindow(bool isFood) {
  isFoodWindow = isFood;
  SetLabel(textObject, isFood ? "too_hungry" : "too_tired");
  Show(buttonObjectFood, isFood);
  Show(buttonObjectEnergy, !isFood);
  if (engine::GameObject* icon = typeIcon.Get())
    if (auto* image = icon->GetComponent<engine::Image>()) image->sprite = isFood ? iconFood : iconEnergy;
  // Switched on last, so text, buttons and icon already fit the case when OnEnable runs.
  gameObject().SetActive(true);
}

void LeavingBase::clickButton() {
  if (isFoodWindow) {
    // The method is named by a string, so renaming showCamp means changing this text too.
    Invoke("showCamp", kShopDelaySeconds);  // still runs with the window off
  } else {
    auto ev = std::make_shared<UpdateStatusEvent>();
    ev->type = "gotoBed";
    // Without an event server the bed request is dropped, yet the window still closes.
    if (EventsServer* bus = Services::EventsServer()) bus->Invoke(ev);
  }
  gameObject().SetActive(false);
}

void LeavingBase::showCamp() {
  engine::GameObject* windows = gameObject().engine().Find("Windows");
  if (!windows) return;
  if (auto* router = windows->GetComponent<WindowProcessor>()) router->showShopWindow(1, 1);
}
