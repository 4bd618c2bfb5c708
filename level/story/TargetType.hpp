#pragma once
// The kinds of story target (DictTypes::Targets::target_type). Tables and code use the bare
// numbers; these names say which is which.
namespace TargetType {

inline constexpr int ReachPlace = 1;
inline constexpr int ReachPinnedPlace = 11;
inline constexpr int FindCharacter = 12;
inline constexpr int KillEnemies = 2;
inline constexpr int RestoreBuilding = 6;
inline constexpr int FindItem = 31;
inline constexpr int BringItemToZone = 32;
inline constexpr int BringItemToCharacter = 33;
inline constexpr int BringItemToBuilding = 34;
inline constexpr int EarnMoney = 41;
inline constexpr int GainExperience = 42;
inline constexpr int CutTrees = 51;

// Kinds reached by entering a waypoint of a scene (the minimap keeps their pins on its edge).
inline constexpr bool IsPlace(int kind) {
  return kind == ReachPlace || kind == ReachPinnedPlace || kind == FindCharacter;
}

// Kinds about an item to find or bring: their icons are item pictures ("Equipment/").
inline constexpr bool IsItem(int kind) {
  return kind == FindItem || kind == BringItemToZone || kind == BringItemToCharacter || kind == BringItemToBuilding;
}

}  // namespace TargetType
