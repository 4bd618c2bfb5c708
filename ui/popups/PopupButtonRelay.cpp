/*
 * Passes an animation phase up the parent chain to the first PopupController found.
 */
#include "ui/popups/PopupButtonRelay.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "ui/popups/PopupController.hpp"

void PopupButtonRelay::OnButtonAnimation(std::string phase) {
  // Starts at the parent, so a controller on this same object is not considered.
  for (engine::GameObject* go = gameObject().parent(); go; go = go->parent())
    if (auto* popup = go->GetComponent<PopupController>()) {
      popup->OnButtonAnimation(std::move(phase));
      return;
    }
  engine::Log::Warning("PopupButtonRelay on '" + gameObject().name() + "': no popup above it");
}
