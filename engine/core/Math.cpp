/*
 * Builds and compares rotations and computes damped steps, keeping no state of its own: the
 * velocity belongs to the caller. TurnTowards feeds LookRotation's result to RotateTowards, which
 * measures the gap with Angle. The SmoothDamp overloads share one template, the float one by way
 * of a one-element vector.
 */
#include "engine/core/Math.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A direction too short to say where it points (squared length).
constexpr float kTinyLength2 = 1e-12f;

template <class V>
V SmoothDampVec(const V& current, V target, V& velocity, float smoothTime, float deltaTime, float maxSpeed) {
  // Written as a negation so that a NaN frame time also returns here.
  if (!(deltaTime > 0.0f)) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Approximates exp(-x) without calling it: for x = 0.5 the sum is 1.649, giving 0.6063 against
  // the exact 0.6065.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  // `target` is moved below when the speed cap applies; the overshoot test needs the real one.
  const V goal = target;
  V change = current - target;
  // The speed cap works as a cap on the gap: speed 10 with smoothTime 0.3 treats the target as at
  // most 3 units away.
  const float maxChange = std::max(0.0f, maxSpeed) * smoothTime;
  const float length2 = glm::dot(change, change);
  if (std::isfinite(maxChange) && length2 > maxChange * maxChange) change *= maxChange / std::sqrt(length2);
  target = current - change;
  const V temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  V output = target + (change + temp) * decay;
  // Past the goal: stop on it.
  if (glm::dot(goal - current, output - goal) > 0.0f) {
    output = goal;
    velocity = V(0.0f);
  }
  return output;
}

}  // namespace

bool Approximately(float a, float b) {
  // A floor for values near 0: the comparison is strict, so without it 0 would not equal 0.
  const float tiny = std::numeric_limits<float>::denorm_min() * 8.0f;
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), tiny);
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up, const glm::quat& keep) {
  if (!Finite(forward) || glm::dot(forward, forward) < kTinyLength2) return keep;
  const glm::vec3 f = glm::normalize(forward);
  glm::vec3 right = glm::cross(up, f);
  if (!Finite(right) || glm::dot(right, right) < kTinyLength2) {
    // Looking along the up axis: any roll fits; take the one nearest the current facing.
    glm::vec3 alt = keep * kUp;
    right = glm::cross(alt, f);
    // If the kept up is parallel to f as well, the world's forward is tried, then its right; f
    // cannot be parallel to both.
    if (glm::dot(right, right) < kTinyLength2) right = glm::cross(kForward, f);
    if (glm::dot(right, right) < kTinyLength2) right = glm::cross(kRight, f);
  }
  right = glm::normalize(right);
  const glm::vec3 u = glm::cross(f, right);
  return glm::normalize(glm::quat_cast(glm::mat3(right, u, f)));
}

float Angle(const glm::quat& a, const glm::quat& b) {
  // q and -q are the same rotation, hence the absolute value. The cap at 1 keeps rounding from
  // pushing acos out of its domain.
  const float d = std::min(1.0f, std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))));
  return glm::degrees(2.0f * std::acos(d));
}

glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegreesDelta) {
  if (!(maxDegreesDelta > 0.0f)) return from;
  const float angle = Angle(from, to);
  if (angle <= maxDegreesDelta) return to;
  // The share of the way to go: 30 of 90 degrees is 1/3. The angle exceeds a positive limit here,
  // so the division is sound.
  return glm::normalize(glm::slerp(from, to, maxDegreesDelta / angle));
}

glm::quat TurnTowards(const glm::quat& facing, const glm::vec3& direction, float maxDegreesDelta, const glm::vec3& up) {
  return RotateTowards(facing, LookRotation(direction, up, facing), maxDegreesDelta);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
  glm::vec1 v(velocity);
  const float out = SmoothDampVec(glm::vec1(current), glm::vec1(target), v, smoothTime, deltaTime, maxSpeed).x;
  velocity = v.x;
  return out;
}

glm::vec2 SmoothDamp(const glm::vec2& current, const glm::vec2& target, glm::vec2& velocity, float smoothTime,
                     float deltaTime, float maxSpeed) {
  return SmoothDampVec(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float deltaTime, float maxSpeed) {
  return SmoothDampVec(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

}  // namespace engine
