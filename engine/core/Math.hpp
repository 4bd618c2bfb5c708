#pragma once
// Rotation and smoothing helpers the game's movers share. Conventions: +Z is an object's
// forward, +Y its up, +X its right; angles in degrees, times in seconds.
//
// A direction of zero length (or not finite) gives no facing: LookRotation and TurnTowards then
// return the facing they were given, so an object asked to look nowhere keeps looking where it
// did. A frame time of 0 or less changes nothing in SmoothDamp.
#include <limits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

inline constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr glm::vec3 kRight{1.0f, 0.0f, 0.0f};

// Equal within a millionth of the larger magnitude (a few denormals near 0). NaN equals nothing.
bool Approximately(float a, float b);

// The rotation whose forward is `forward` and whose up is as close to `up` as it can be.
// `forward` need not be unit length. Zero or non-finite `forward`: `keep`. `forward` parallel
// to `up`: the up is taken from `keep`'s up, else from the world's forward.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = kUp, const glm::quat& keep = glm::quat(1, 0, 0, 0));

// `from` turned towards `to` by at most `maxDegreesDelta` [Limit: >= 0; less turns nothing];
// `to` itself once within reach.
glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegreesDelta);

// `facing` turned towards looking along `direction` by at most `maxDegreesDelta`; zero or
// non-finite `direction` keeps `facing`.
glm::quat TurnTowards(const glm::quat& facing, const glm::vec3& direction, float maxDegreesDelta, const glm::vec3& up = kUp);

// Angle between two rotations in degrees, [0, 180].
float Angle(const glm::quat& a, const glm::quat& b);

// One critically damped step from `current` towards `target`: `velocity` is the caller's state
// (units per second) kept between calls; `smoothTime` is roughly the time to reach the target
// [Limit: > 0; smaller is taken as 0.0001]; `maxSpeed` caps the speed [Limit: >= 0];
// `deltaTime` is the frame time [Limit: > 0; 0 or less returns `current`, velocity unchanged].
// Never overshoots the target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = std::numeric_limits<float>::infinity());
glm::vec2 SmoothDamp(const glm::vec2& current, const glm::vec2& target, glm::vec2& velocity, float smoothTime,
                     float deltaTime, float maxSpeed = std::numeric_limits<float>::infinity());
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float deltaTime, float maxSpeed = std::numeric_limits<float>::infinity());

}  // namespace engine
