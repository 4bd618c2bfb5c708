#pragma once
// The flight of a shot. The shooting routines of the survivor and of the characters move their
// projectile a fixed step each frame (not scaled by the frame time, so a slow frame does not
// make a long jump the hit ray would have to cover) along the shot's direction, until it has
// lived its lifetime; then it is destroyed. Its own hit destroys it earlier.
#include <glm/glm.hpp>

#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class GameObject;
}

namespace ProjectileFlight {

inline constexpr float kStep = 1.5f;      // world units per frame
inline constexpr float kLifetime = 3.0f;  // seconds of scaled game time

// Starts moving in the frame after it is started and ends in the frame the projectile is gone
// (destroyed by its hit, by the lifetime, or by anybody else). `direction` need not be unit
// length; a zero or non-finite one moves nothing (the lifetime still ends the projectile).
engine::Routine Fly(engine::Handle<engine::GameObject> projectile, glm::vec3 direction);

// The unit direction of `v`, or zero when `v` is zero or not finite: a shot aimed at its own
// muzzle flies nowhere instead of carrying a NaN into the world.
glm::vec3 SafeDirection(const glm::vec3& v);

}  // namespace ProjectileFlight
