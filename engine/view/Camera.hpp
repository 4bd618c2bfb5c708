#pragma once
// A perspective camera looking along its object's forward (+Z). Headless it draws nothing; it
// maps screen points to world rays (a tap on the world) and gives the game its main camera.
#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/Ray.hpp"

namespace engine {

class Engine;

class Camera : public Component {
 public:
  float fieldOfView = 60.0f;     // vertical, degrees [Limit: 1 to 179; outside is clamped]
  float nearClipPlane = 0.3f;    // world units [Limit: > 0]
  float farClipPlane = 1000.0f;  // world units [Limit: > nearClipPlane]

  // The first enabled camera, in scene order, on an active object tagged "MainCamera"; null
  // when there is none. Valid this frame; keep a Handle.
  static Camera* main(const Engine& engine);
  static Camera* main();  // of Engine::Current()

  // The ray from the camera through a screen point (pixels, origin at the lower left of
  // engine::Screen; z is ignored): it starts on the near plane, direction unit length. A point
  // off the screen gives a ray outside the view; a non-finite point the camera's forward.
  Ray ScreenPointToRay(const glm::vec3& screenPoint) const;
  Ray ScreenPointToRay(const glm::vec2& screenPoint) const { return ScreenPointToRay(glm::vec3(screenPoint, 0.0f)); }
  // Screen pixels (x, y) and the distance along the forward axis (z) of a world point; z <= 0
  // is behind the camera.
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
};

}  // namespace engine
