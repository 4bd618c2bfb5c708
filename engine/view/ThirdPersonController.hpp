#pragma once
// The player's body mover. Move() takes the movement stick of the frame and walks the body over
// the ground, relative to the follow camera's heading (the object "PlayerCamera" beside the
// body under the same parent; world axes without one), turning it to face where it goes.
//
// Speed from the stick's length m (clamped to 1): up to half-way it scales to walkSpeed, from
// half-way to full it rises to runSpeed, so a full push runs:
//   m <= 0.5: walkSpeed * m / 0.5;   m > 0.5: walkSpeed + (runSpeed - walkSpeed) * (m - 0.5) / 0.5
// Nothing moves or turns while lockMovement is set, the component is disabled or its object
// inactive, for a stick of zero length, or a frame time of 0 or less. The game sets the lock and
// the enable switch together (a swing, a search, death); either alone stops the body.
//
// The body is the object's transform; a rigid body on the object will be driven instead (see
// Drive in the .cpp).
#include <cstdint>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/FieldLimit.hpp"
#include "engine/core/Object.hpp"

namespace engine {

class GameObject;

class ThirdPersonController : public Component {
 public:
  // The fixed name of the follow camera's object, a sibling of the body.
  static constexpr std::string_view kCameraName = "PlayerCamera";
  // The follow-camera object beside `body` (a child of the body's parent named kCameraName), or
  // null. Valid this frame.
  static GameObject* FollowCameraOf(const GameObject& body);
  // The world directions of the stick's axes for `body`: the follow camera's forward laid flat
  // on the ground (its up for a straight-down look) and the right beside it, both unit length;
  // world +Z and +X without a camera with a Camera component.
  struct Heading {
    glm::vec3 forward, right;
  };
  static Heading HeadingOf(const GameObject& body);

  static constexpr FieldLimit kSpeedLimit = FieldLimit::Within(0.0f, kMaxSpeed);
  static constexpr FieldLimit kTurnSpeedLimit = FieldLimit::Within(0.0f, 36000.0f);

  // Content beyond a limit (NaN and infinity included) fails its load naming the file, the
  // object and the field; a value code sets beyond it is clamped into it at the next Move,
  // with one warning (NaN counts as 0).
  float walkSpeed = 2.0f;   // m/s at half stick [Limit: 0 <= value <= kMaxSpeed (100 m/s)]
  float runSpeed = 4.0f;    // m/s at full stick [Limit: 0 <= value <= kMaxSpeed]
  float turnSpeed = 720.0f; // degrees per second the body turns towards its motion [Limit: 0 <= value <= 36000]
  bool lockMovement = false;

  // stick: x right, y forward, each [-1, 1] (a longer stick is shortened to length 1);
  // dt: seconds this motion lasts [Limit: > 0; 0 or less moves nothing].
  void Move(glm::vec2 stick, float dt);
  // World velocity of the last Move in this frame (zero in a frame without one).
  glm::vec3 velocity() const;
  // Speed for a stick length, by the rule above.
  float SpeedFor(float stickLength) const;

 private:
  void Drive(const glm::vec3& velocity, float dt);
  // Brings the speeds code set into their limits, one warning for each.
  void ClampSpeeds();

  glm::vec3 velocity_{0.0f};
  std::int64_t velocityFrame_ = -1;
};

}  // namespace engine
