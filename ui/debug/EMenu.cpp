/*
 * Empties a nested entry's label by following a chain from the child object to its entry
 * component, button and text. Where the chain breaks, a warning is logged and nothing is changed.
 */
#include "ui/debug/EMenu.hpp"

#include "engine/core/Log.hpp"
#include "ui/debug/EMenuItem.hpp"

void EMenu::Awake() { engine::Log::Info("TEST MEGA SYSTEM"); }

void EMenu::Start() {
  engine::GameObject* entry = GetChild("MenuItem1", &gameObject());
  auto* item = entry ? entry->GetComponent<EMenuItem>() : nullptr;
  if (!item) {
    engine::Log::Warning("EMenu: no entry 'MenuItem1' to clear");
    return;
  }
  EButton* button = item->button.Get();
  engine::TextMesh* label = button ? button->gameObject().GetComponentInChildren<engine::TextMesh>(true) : nullptr;
  if (!label) {
    engine::Log::Warning("EMenu: 'MenuItem1' has no button label to clear");
    return;
  }
  label->text.clear();
}
