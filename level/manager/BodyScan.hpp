#pragma once
// One check of the level's body scan, and the measures it shares with the search: where a
// body is measured, its search and highlight reach, and which mode the action button needs.
// GameManager runs the check every 0.5 s; the rules stand apart so they can be driven alone.
#include <glm/glm.hpp>

namespace engine {
class GameObject;
}
class GameManager;

namespace BodyScan {

inline constexpr int kMedicalItem = 16;

// A body's or lootable's place: its direct child "mixamorig:Hips" when it has one, else its own.
glm::vec3 BodyPosition(const engine::GameObject& obj);
// Added to its distance when picking what to search: the search modifiers of its resource
// handler and its character, for whichever it has.
float SearchModifier(const engine::GameObject& obj);
// The highlight reach: `highlightDistance` plus the character's modifier when not 0, replaced
// by the resource handler's when that is not 0.
float HighlightReach(const engine::GameObject& obj, float highlightDistance);
// Search when a body or a bridge is in reach and no hostile stands too close; else Attack.
inline bool SearchModeNeeded(bool bodyInReach, bool bridgeInReach, bool enemyTooClose) {
  return (bodyInReach || bridgeInReach) && !enemyTooClose;
}

// One check: revives downed friends in reach, switches highlights, and sets the director's
// `canExamineCorpse` (raising AttackButtonStatusEvent when it changes). Does nothing without
// the player's body.
void Check(GameManager& gm);

}  // namespace BodyScan
