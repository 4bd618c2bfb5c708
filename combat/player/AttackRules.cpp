/*
 * Stateless choices on plain values: callers pass counters, slots and weapon names and act on the
 * answer themselves.
 */
#include "combat/player/AttackRules.hpp"

#include "player/inventory/Placement.hpp"

namespace AttackRules {

GunStep NextGunStep(int slot, int total, int clip) {
  if (slot != Placement::Melee && total <= 0) return GunStep::Empty;
  // Only a clip of exactly 0 reloads; a negative one still shoots.
  return clip != 0 ? GunStep::Shoot : GunStep::Reload;
}

std::string SwingState(const std::string& weapon) {
  if (weapon == "knife") return "Knife";
  if (weapon == "axe") return "Axe";
  return "Hook";
}

bool IsBlade(const std::string& weapon) { return weapon == "knife" || weapon == "axe"; }

bool IsGun(const std::string& weapon) { return weapon == "pistol" || weapon == "rifle" || weapon == "shotgun"; }

int FallbackSlot(const SlotState& s) {
  int slot = s.slot;
  // One call can run the whole chain: from slot 9 with all counters 0 and both weapons present,
  // 10, 12, then 11.
  if (slot == Placement::Rifle && s.ammo1 <= 0 && s.weaponIn10) slot = Placement::Pistol;
  if (slot == Placement::Pistol && s.ammo2 <= 0 && s.weaponIn12) slot = Placement::Throwing;
  if (slot == Placement::Throwing && s.ammo3 <= 0) slot = Placement::Melee;
  return slot;
}

}  // namespace AttackRules
