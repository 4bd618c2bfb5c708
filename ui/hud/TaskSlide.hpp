#pragma once
// The task block's slide: one critically damped step of an object's world x towards a target
// that lands on the target exactly. The HUD ends the slide only when the block's world x equals
// its target, so a step that crept towards it for ever, or stopped one rounding short, would
// never end it.
#include <glm/vec3.hpp>

namespace engine {
class Transform;
}

namespace TaskSlide {

enum class Landing {
  Moving,   // still on the way
  Exact,    // the world x now equals the target
  Nearest,  // put as near as the parents' transform can place it; the world x cannot equal the
            // target (a scaled or offset parent rounds every local x past it): the slide is over
};

// Moves `block`'s world x one smoothing step towards `targetX` (world units; y and z kept).
// `velocity`: the caller's smoothing state, units per second, kept between calls (zeroed on
// landing). `smoothTime`: seconds, roughly the time to arrive [Limit: > 0; smaller is taken as
// 0.0001]. `deltaTime`: the frame's time in seconds [Limit: > 0; 0, less or NaN moves nothing].
// The step lands on the target, never past it, when it would reach or pass it, come within
// float resolution of it (a millionth of its magnitude), leave the block where it was (a step
// finer than the parents' transform can place), or when the smoothing gives no finite value.
// A non-finite target is the caller's to refuse.
Landing Step(engine::Transform& block, float targetX, glm::vec3& velocity, float smoothTime, float deltaTime);

}  // namespace TaskSlide
