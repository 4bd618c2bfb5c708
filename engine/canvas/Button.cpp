/*
 * Passes a pointer click on to onClick unless something blocks it.
 */
#include "engine/canvas/Button.hpp"

#include "engine/canvas/CanvasGroup.hpp"
#include "engine/core/GameObject.hpp"

namespace engine {

bool Button::IsInteractable() const {
  if (!interactable) return false;
  // Starts at the button's own object, so a group beside the button counts too.
  for (const GameObject* go = &gameObject(); go; go = go->parent())
    for (const CanvasGroup* group : go->GetComponents<CanvasGroup>())
      if (group->enabled() && !group->interactable) return false;
  return true;
}

void Button::OnPointerClick(PointerEventData&) {
  if (isActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

}  // namespace engine
