/*
 * Runs a template window from its opening to its destruction. Initialize parks the content and
 * must have run before Open's second delayed step, which slides it in. Close starts a fade and
 * waits for the shared Transition::completedEvent, where OnClose picks out this window's own fade,
 * tells the owner and destroys the object.
 */
#include "ui/windows/Window.hpp"

#include <stdexcept>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "foundation/ui/Transition.hpp"
#include "foundation/utils/ScaleAdaptive.hpp"

namespace {

constexpr float kStepDelay = 0.1f;
constexpr float kBackgroundFade = 0.2f;
constexpr float kContentFade = 0.15f;
constexpr float kContentSlide = 0.2f;
constexpr float kCloseFade = 0.25f;

// A component the template must carry: a clear error instead of a null dereference.
template <class T>
T& Need(T* component, const engine::GameObject& owner, const char* what) {
  if (!component) throw std::runtime_error("Window '" + owner.name() + "': " + what + " is missing");
  return *component;
}

}  // namespace

void Window::Initialize() {
  MegaObject& c = *children().At("Content");
  content = engine::Handle<MegaObject>(&c);
  Utils::ScaleAdaptive(c.transform());
  // Open's slide to local zero later brings the content up from here.
  Need(c.rectTransform(), c.gameObject(), "the rect transform of \"Content\"").SetAnchoredPosition({0.0f, kParkedY});
  Need(c.canvasGroup(), c.gameObject(), "the canvas group of \"Content\"").alpha = 0.0f;
}

void Window::Open() {
  engine::Image& background =
      Need(children().At("Background")->image(), gameObject(), "the image of \"Background\"");
  background.color = {1.0f, 1.0f, 1.0f, 0.0f};
  if (engine::GameObject* button = buttonClose.Get()) button->SetActive(false);
  // Each step schedules the next, so the delays add up to 0.1, 0.2 and 0.3 s. The backdrop is held
  // by handle because it may be gone when the step runs.
  PerformWithDelay(kStepDelay, [this, bg = engine::Handle<engine::Image>(&background)] {
    StartRoutine(Transition::FadeIn(bg.Get(), kBackgroundFade));
    PerformWithDelay(kStepDelay, [this] {
      MegaObject& c = Need(content.Get(), gameObject(), "\"Content\" (the starting step has not run)");
      StartRoutine(Transition::FadeIn(c.canvasGroup(), kContentFade));
      StartRoutine(Transition::MoveLocal(&c.transform(), glm::vec3(0.0f), kContentSlide));
      PerformWithDelay(kStepDelay, [this] {
        if (engine::GameObject* button = buttonClose.Get()) button->SetActive(true);
        eventOpen.Invoke(*this);
      });
    });
  });
}

void Window::Close() {
  if (closing_) {
    // A second tap on the close button: one closing, one eventClose.
    engine::Log::Info("Window '" + gameObject().name() + "' is already closing");
    return;
  }
  engine::CanvasGroup& group = Need(canvasGroup(), gameObject(), "the root's canvas group");
  // Set only after the canvas group is found, so a failure above does not leave the window marked
  // as closing.
  closing_ = true;
  // Added before the fade starts, so its completion cannot be missed.
  Transition::completedEvent.Add(TransitionEvent(this, &Window::OnClose));
  StartRoutine(Transition::FadeOut(&group, kCloseFade));
}

void Window::OnClose(const std::string& transitionName, engine::GameObject* obj) {
  // The event is shared by all transitions: other names and other objects' fades are ignored.
  if (transitionName != "FadeOut" || obj != &gameObject()) return;
  Transition::completedEvent.Remove(TransitionEvent(this, &Window::OnClose));
  eventClose.Invoke(*this);
  // An eventClose handler may already have destroyed the window.
  if (gameObject().IsAlive()) gameObject().engine().Destroy(&gameObject());
}
