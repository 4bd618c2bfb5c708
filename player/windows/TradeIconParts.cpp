/*
 * Gives fixed answers for the icon and cell parts: the setters leave their arguments unchanged, no
 * icon counts as locked, and there are no badges or corner picture.
 */
#include "player/windows/TradeIconParts.hpp"

#include "player/cells/DragHandler.hpp"
#include "player/cells/Slot.hpp"

namespace TradeIconParts {

void SetPickIndex(DragHandler& icon, int place) {
  (void)icon;
  (void)place;
}
void SetSlotScale(Slot& cell, float scale) {
  (void)cell;
  (void)scale;
}
void MarkShopSelector(DragHandler& icon) { (void)icon; }
void MarkLocked(DragHandler& icon) { (void)icon; }
bool IsLocked(const DragHandler& icon) {
  (void)icon;
  return false;
}
engine::GameObject* LevelBlockOf(DragHandler& icon) {
  (void)icon;
  // Callers must check for null before using a badge.
  return nullptr;
}
engine::GameObject* LevelValueOf(DragHandler& icon) {
  (void)icon;
  return nullptr;
}
engine::GameObject* LevelLabelOf(DragHandler& icon) {
  (void)icon;
  return nullptr;
}
const char* PremiumCornerOf(const DragHandler& icon) {
  (void)icon;
  // A string literal, so the pointer stays valid after the icon is gone.
  return "";
}

}  // namespace TradeIconParts
