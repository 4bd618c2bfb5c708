#pragma once
// Where an inventory row is: the backpack, a worn slot or a weapon slot.
namespace Placement {

inline constexpr int Backpack = 0;
inline constexpr int Helmet = 1;
inline constexpr int Armor = 2;
inline constexpr int Mask = 3;
inline constexpr int Boots = 4;
inline constexpr int BackpackItem = 5;  // its influence_common adds backpack cells
inline constexpr int Bike = 6;
inline constexpr int Misc1 = 7;  // the two "other" slots: the only worn items that wear
inline constexpr int Misc2 = 8;
inline constexpr int Rifle = 9;
inline constexpr int Pistol = 10;  // pistols and shotguns
inline constexpr int Melee = 11;   // bare hands when empty
inline constexpr int Throwing = 12;
inline constexpr int Count = 13;

inline constexpr int FirstWeaponSlot = Rifle;
inline constexpr int LastWeaponSlot = Throwing;

constexpr bool IsWorn(int placement) { return placement >= Helmet && placement <= Misc2; }
constexpr bool IsSlot(int placement) { return placement >= Helmet && placement <= LastWeaponSlot; }

// The weapon slot a weapon of this gun_type goes to; 0 for anything that is not a weapon.
constexpr int WeaponSlotFor(int gunType) {
  switch (gunType) {
    case 4: return Rifle;
    case 3: case 7: case 8: return Pistol;
    case 1: case 2: return Melee;
    case 5: case 6: return Throwing;
    default: return 0;
  }
}

}  // namespace Placement
