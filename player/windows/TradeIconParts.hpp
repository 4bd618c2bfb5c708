#pragma once
// The parts of item icons and cells that the shop and loot windows set, kept in one place
// while the icon and cell classes grow their fields (the inventory window's IconParts does the
// same for its own).
namespace engine {
class GameObject;
}
class DragHandler;
class Slot;

namespace TradeIconParts {

void SetPickIndex(DragHandler& icon, int place);  // the small popup's place of the icon
void SetSlotScale(Slot& cell, float scale);       // the ghost cell's scale when a drag starts there
// A shop list icon: a tap selects it; a locked one (level too low) ignores taps.
void MarkShopSelector(DragHandler& icon);
void MarkLocked(DragHandler& icon);
bool IsLocked(const DragHandler& icon);
// Badges of list icons; null where the template has none.
engine::GameObject* LevelBlockOf(DragHandler& icon);
engine::GameObject* LevelValueOf(DragHandler& icon);
engine::GameObject* LevelLabelOf(DragHandler& icon);
const char* PremiumCornerOf(const DragHandler& icon);  // sprite path, "" for none

}  // namespace TradeIconParts
