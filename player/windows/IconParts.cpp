#include "player/windows/IconParts.hpp"

#include "engine/canvas/Image.hpp"
#include "engine/core/GameObject.hpp"
#include "player/cells/DragHandler.hpp"
#include "player/cells/Slot.hpp"

namespace IconParts {

int PlacementOf(const Slot& slot) { return slot.slotType; }
engine::GameObject* HighlighterOf(const Slot& slot) {
  (void)slot;
  return nullptr;
}
engine::GameObject* StartCellOf(DragHandler& icon) { return icon.gameObject().parent(); }
void SetDraggable(DragHandler& icon, bool draggable) {
  (void)icon;
  (void)draggable;
}
void MarkSellable(DragHandler& icon) { (void)icon; }
void SelectTab(engine::GameObject& tab, int filter, int selectedX, int unselectedX) {
  (void)tab;
  (void)filter;
  (void)selectedX;
  (void)unselectedX;
}
void SetSprite(engine::GameObject* go, const std::string& sprite) {
  if (!go) return;
  if (auto* image = go->GetComponent<engine::Image>()) image->sprite = sprite;
}

}  // namespace IconParts
