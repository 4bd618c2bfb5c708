#pragma once
// What draws an object. Headless nothing is drawn: a renderer is its enable switch (drawn or
// hidden) and the box it covers, which level content uses as an area (a waypoint's walking area).
// The box is `center` and `size` in the object's own space; bounds() is the world box around it
// as the object is placed now (rotation and scale included, parents too).
#include <glm/glm.hpp>

#include "engine/core/Bounds.hpp"
#include "engine/core/Component.hpp"

namespace engine {

class Renderer : public Component {
 public:
  glm::vec3 center{0.0f};    // local
  glm::vec3 size{1.0f};      // local, a unit cube unless content says otherwise [Limit: >= 0 each]

  Bounds bounds() const;
  // Drawn: enabled and on an active object.
  bool isVisible() const { return isActiveAndEnabled(); }
};

}  // namespace engine
