#pragma once
// Where a minimap pin is drawn, and whether it shows. Offsets are world units from the player
// (x for the map's horizontal axis, z for its vertical one); the map square reaches halfSize
// either way from its centre.
//
// Per axis, the x axis first:
//   edge-kept kinds (ReachPlace 1, ReachPinnedPlace 11, FindCharacter 12): d clamped to the
//     square, never hidden here;
//   others: -15 < d < 15 clamped to the square; d >= 15 hides the pin and draws it at 18,
//     d <= -15 hides it at -18.
// A hidden pin shows again when both drawn offsets lie strictly inside (-15, 15). A d that is
// not a number (a broken transform) hides the pin at 18 whatever its kind, so no NaN reaches a
// position.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

class PinPlacement {
 public:
  static constexpr float kHideDistance = 15.0f;  // world units on one axis
  static constexpr float kHiddenOffset = 18.0f;  // where a hidden pin is drawn

  // Target kinds whose pins stick to the map's edge.
  static bool IsEdgeKept(int targetType);

  struct Placed {
    glm::vec2 drawn{0.0f};  // drawn offsets (x, z), world units
    bool shown = true;      // the pin's visibility after the placement
  };
  // d: the object's world offset from the player (x, z); halfSize [Limit: >= 0]; shown: the
  // pin's visibility before the placement.
  static Placed Place(glm::vec2 d, float halfSize, bool edgeKept, bool shown);

  // The pin's world position: the arrow's, less the drawn offset in map units (mapScale, map
  // units per world unit) turned into canvas world units (guiScale); z is 0.
  static glm::vec3 WorldPosition(const glm::vec3& arrow, glm::vec2 drawn, float mapScale, float guiScale);
};
