#pragma once
// The plain rules of a non-player character's sight, reach, arrival and turning, kept apart
// from the components so tests can drive them without a scene. Distances in world units,
// angles in degrees unless a name says radians.
#include <string>

#include <glm/glm.hpp>

namespace engine {
class Random;
}

namespace SightRules {

// A leg ends within this horizontal distance of its point (inclusive).
inline constexpr float kArrivalDistance = 1.0f;
// A turn whose remaining angle at the start of a step is below this ends with that step.
inline constexpr float kLastTurnDegrees = 1.0f;

// Pistol (3) and rifle (4) make a ranged character; any other weapon type a melee one.
inline bool IsRanged(int weaponType) { return weaponType == 3 || weaponType == 4; }

// Within sight: at exactly `visibility` too.
inline bool Sees(float distance, float visibility) { return distance <= visibility; }
// Within reach: strictly nearer than `reach`.
inline bool WithinReach(float distance, float reach) { return distance < reach; }
// Out of reach enough to chase: strictly farther than `reach` plus `offset`.
inline bool BeyondReach(float distance, float reach, float offset) { return distance > reach + offset; }

// `v` with its height set to 0.
inline glm::vec3 Flat(const glm::vec3& v) { return {v.x, 0.0f, v.z}; }
// Distance with heights ignored.
float HorizontalDistance(const glm::vec3& a, const glm::vec3& b);
// A character at `position` has reached `point`.
inline bool Arrived(const glm::vec3& position, const glm::vec3& point) {
  return HorizontalDistance(position, point) <= kArrivalDistance;
}

// The unit vector of `v`, or zero when `v` is zero or not finite.
glm::vec3 SafeNormal(const glm::vec3& v);
// Angle between two directions, [0, 180]; 0 when either is zero or not finite (nothing to turn to).
float AngleDegrees(const glm::vec3& a, const glm::vec3& b);
// Strictly inside the field of view: the dot of the unit facing and the unit direction to the
// candidate is above `fov` (-0.5 admits 120 degrees either side). A zero facing or direction
// (a candidate on the looker's spot) is outside: it has no direction to be seen in.
bool InFieldOfView(const glm::vec3& facing, const glm::vec3& toCandidate, float fov);
// Which way a turn in place plays: left when the height of the cross product of the unit flat
// facing and the unit flat direction is below 0, else right (also when either is zero).
bool TurnsLeft(const glm::vec3& facing, const glm::vec3& direction);

// The tag a character of `side` looks for: "Enemy" for a friend (1), "Character" for a hostile.
const char* TargetTag(int side);
// Whether a character looks around among characters this step: only while "idle", a hostile
// (side 2) with any weapon, a friend (side 1) with a ranged one.
bool LooksAround(int side, int weaponType, const std::string& actionType);
// The aiming state after a turn: "Pistol" for type 3, "Rifle" for 4, "" for the others.
const char* AimState(int weaponType);

// What the looker makes of one candidate among the characters.
enum class Notice {
  No,          // passed over
  Yes,         // noticed
  IfRayClear,  // noticed when the ray along the looker's own facing hits nothing
};
struct Candidate {
  float distance = 0.0f;         // straight-line, looker to candidate
  glm::vec3 direction{0.0f};     // looker to candidate, any length
  bool active = false;           // its character component is active
  bool isChest = false;          // a chest or tree: nobody to fight
  int weaponType = 0;
};
// A ranged looker notices any active character within sight; a melee one only a ranged
// candidate strictly inside its field of view, and only when its ray is clear. Chests never.
Notice Judge(bool lookerRanged, const glm::vec3& lookerFacing, float visibility, float fov, const Candidate& c);

// A whole number from `a` to `b`, both included.
int FromTo(engine::Random& random, int a, int b);

}  // namespace SightRules
