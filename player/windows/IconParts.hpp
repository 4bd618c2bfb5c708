#pragma once
// The parts of icons, cells and tabs the inventory-type windows set while they draw, in one
// place for every window's file.
#include <string>

namespace engine {
class GameObject;
}
class DragHandler;
class Slot;

namespace IconParts {

int PlacementOf(const Slot& slot);  // the placement an icon resting in the cell gets
engine::GameObject* HighlighterOf(const Slot& slot);
engine::GameObject* StartCellOf(DragHandler& icon);
void SetDraggable(DragHandler& icon, bool draggable);
void MarkSellable(DragHandler& icon);
// A filter tab: its selected look and selectedX when its filter is `filter`, else unselected.
void SelectTab(engine::GameObject& tab, int filter, int selectedX, int unselectedX);
void SetSprite(engine::GameObject* go, const std::string& sprite);

}  // namespace IconParts
