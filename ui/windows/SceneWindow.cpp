/*
 * Shared helpers for opening, labelling, animating and hiding scene windows. Opened and Hide form
 * a pair: Hide makes the backdrop and "Popup" transparent, and Opened puts back the look it
 * remembered the first time it ran. That memory is the only state, so each window needs its own
 * SceneWindow object; the other helpers are static.
 */
#include "ui/windows/SceneWindow.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/canvas/CanvasGroup.hpp"
#include "engine/canvas/Image.hpp"
#include "engine/canvas/TextMesh.hpp"
#include "engine/core/Log.hpp"
#include "foundation/global/Services.hpp"
#include "foundation/l10n/LocalizationManager.hpp"
#include "foundation/utils/AdjustImageSize.hpp"

namespace {

// "Popup" is optional, so its presence is tested before GetChild, which fails on a missing name.
engine::CanvasGroup* PopupGroup(MegaBehavior& window) {
  return window.children().Contains("Popup") ? window.GetChild<engine::CanvasGroup>("Popup") : nullptr;
}

}  // namespace

void SceneWindow::Opened(MegaBehavior& window) {
  engine::GameObject* background = window.GetChild("BackgroundImage");
  Utils::adjustImageSize(background, window.gameObject().parent());
  auto* image = background ? background->GetComponent<engine::Image>() : nullptr;
  engine::CanvasGroup* popup = PopupGroup(window);
  // Taken once only: on a later opening the current values may be the transparent ones Hide left.
  if (!taken_) {
    taken_ = true;
    if (image) background_ = image->color;
    if (popup) popupAlpha_ = popup->alpha;
  }
  if (image) image->color = background_;
  if (popup) popup->alpha = popupAlpha_;
}

void SceneWindow::Translate(MegaBehavior& window, const TextTable& table) {
  for (const auto& [child, key] : table) {
    auto* label = window.GetChild<engine::TextMesh>(child);
    if (!label) {
      engine::Log::Warning(window.gameObject().name() + ": '" + child + "' has no text label");
      continue;
    }
    label->text = Localized(key, window.gameObject().name() + ": '" + child + "'");
  }
}

// A missing service gives an empty text without a log entry; only a LocalizationManagerException
// is logged, and other exceptions pass through.
std::string SceneWindow::Localized(const std::string& key, const std::string& who) {
  LocalizationManager* texts = Services::Get(&Global::L10n, "L10n");
  try {
    if (texts) return texts->GetText(key).value_or("");
  } catch (const LocalizationManagerException& e) {
    engine::Log::Warning(who + ": " + e.what() + ", left empty");
  }
  return "";
}

void SceneWindow::Tap(engine::Animator* button) {
  if (!button) return;
  button->Reset();
  button->Play("ButtonTap");
}

void SceneWindow::PlayFrom(engine::Animator* animator, const std::string& state, float seconds) {
  if (!animator) return;
  const engine::AnimatorController* controller = animator->controller();
  // Stays 0 when no layer has the state, and playback is then asked to start at 0. Otherwise Play
  // gets a fraction of the clip: 0.5 s into a 2 s clip is 0.25.
  float length = 0.0f;
  if (controller)
    for (const auto& layer : controller->layers)
      if (const int i = layer.FindState(state); i >= 0) {
        length = controller->clips.at(layer.states[i].clip).length;
        break;
      }
  // A state the controller lacks is refused and logged by Play itself.
  animator->Play(state, -1, length > 0.0f ? seconds / length : 0.0f);
}

void SceneWindow::Hide(MegaBehavior& window) {
  window.gameObject().SetActive(false);
  if (auto* image = window.GetChild<engine::Image>("BackgroundImage")) image->color = {1.0f, 1.0f, 1.0f, 0.0f};
  if (engine::CanvasGroup* popup = PopupGroup(window)) popup->alpha = 0.0f;
}
