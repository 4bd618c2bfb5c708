/*
 * Lets window code read and set fields of cells, icons and tabs without including their classes. A
 * tab with no InventoryFilter, a null object or one with no Image is skipped silently.
 */
#include "player/windows/IconParts.hpp"

#include "engine/canvas/Image.hpp"
#include "engine/core/GameObject.hpp"
#include "player/cells/DragHandler.hpp"
#include "player/cells/Slot.hpp"
#include "player/views/InventoryFilter.hpp"

namespace IconParts {

int PlacementOf(const Slot& slot) { return slot.itemPlacing; }
engine::GameObject* HighlighterOf(const Slot& slot) { return slot.highlighter.Get(); }
engine::GameObject* StartCellOf(DragHandler& icon) { return icon.startParent.Get(); }
void SetDraggable(DragHandler& icon, bool draggable) { icon.isDraggable = draggable; }
void MarkSellable(DragHandler& icon) { icon.isReadyToSell = true; }

void SelectTab(engine::GameObject& tab, int filter, int selectedX, int unselectedX) {
  auto* f = tab.GetComponent<InventoryFilter>();
  if (!f) return;
  const bool selected = f->filterColore == filter;
  SetSprite(&tab, selected ? f->selectedButton : f->unselectedButton);
  SetSprite(f->iconObject.Get(), selected ? f->selectedIcon : f->unselectedIcon);
  // Sets only the goal: InventoryFilter::Update does the moving over the next frames, and an x of
  // 0 leaves the tab where it is.
  f->targetX = selected ? selectedX : unselectedX;
}

void SetSprite(engine::GameObject* go, const std::string& sprite) {
  if (!go) return;
  if (auto* image = go->GetComponent<engine::Image>()) image->sprite = sprite;
}

}  // namespace IconParts
