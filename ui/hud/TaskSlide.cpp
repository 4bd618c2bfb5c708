#include "ui/hud/TaskSlide.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Math.hpp"
#include "engine/core/Transform.hpp"

namespace TaskSlide {

namespace {

// How many neighbouring local x values a landing tries when the parents' transform rounds the
// first one off the target.
constexpr int kNudges = 4;
constexpr float kDirections[] = {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};

// Writes the world x. Under parents without rotation the local y and z stay as they were, so
// the rounding of the world-to-local conversion does not creep them away frame by frame.
void PlaceX(engine::Transform& block, float x) {
  const glm::vec3 before = block.localPosition();
  glm::vec3 world = block.position();
  world.x = x;
  block.SetPosition(world);
  const engine::Transform* parent = block.parent();
  if (!parent || parent->rotation() == glm::quat(1.0f, 0.0f, 0.0f, 0.0f))
    block.SetLocalPosition(glm::vec3(block.localPosition().x, before.y, before.z));
}

// Puts the world x on `targetX` if any local x near the one the conversion chose gets it there;
// else on the nearest place short of it, seen from `fromX` (the nearest of all when every one
// is past it).
bool PlaceExactly(engine::Transform& block, float targetX, float fromX) {
  PlaceX(block, targetX);
  if (block.position().x == targetX) return true;
  const glm::vec3 first = block.localPosition();
  glm::vec3 best = first, bestShort = first;
  float bestGap = INFINITY, bestShortGap = INFINITY;
  for (int k = 0; k <= kNudges; ++k) {
    for (const float toward : kDirections) {
      glm::vec3 local = first;
      for (int i = 0; i < k; ++i) local.x = std::nextafter(local.x, toward);
      block.SetLocalPosition(local);
      const float x = block.position().x;
      if (x == targetX) return true;
      const float gap = std::fabs(x - targetX);
      if (gap < bestGap) bestGap = gap, best = local;
      if ((x - targetX) * (fromX - targetX) > 0.0f && gap < bestShortGap) bestShortGap = gap, bestShort = local;
    }
  }
  block.SetLocalPosition(std::isfinite(bestShortGap) ? bestShort : best);
  return false;
}

// Whether a move from `from` to `x` reached or passed `to`.
bool Reached(float x, float from, float to) { return (x - to) * (from - to) <= 0.0f; }

// Whether the block is so near `to` that a step which moved it nowhere means the placement can
// hold no finer step: the smoothing would creep there for ever.
bool Stuck(float x, float from, float to) {
  return x == from && std::fabs(to - from) <= 1e-3f * std::max(1.0f, std::fabs(to));
}

}  // namespace

Landing Step(engine::Transform& block, float targetX, glm::vec3& velocity, float smoothTime, float deltaTime) {
  if (!(deltaTime > 0.0f)) return Landing::Moving;  // a frame without time moves nothing
  const glm::vec3 at = block.position();
  const glm::vec3 goal(targetX, at.y, at.z);
  const glm::vec3 next = engine::SmoothDamp(at, goal, velocity, smoothTime, deltaTime);
  // A step that reaches or passes the target lands on it. One that moves away (the block still
  // carries the velocity of a slide the other way) is a plain step.
  bool land = !std::isfinite(next.x) || !std::isfinite(velocity.x) || engine::Approximately(next.x, targetX) ||
              Reached(next.x, at.x, targetX) || Stuck(next.x, at.x, targetX);
  if (!land) {
    PlaceX(block, next.x);
    // The placement's rounding may carry the block onto or past the target, or leave it where
    // it was next to it: both land instead.
    const float placed = block.position().x;
    land = Reached(placed, at.x, targetX) || Stuck(placed, at.x, targetX);
  }
  if (!land) return Landing::Moving;
  velocity = glm::vec3(0.0f);
  return PlaceExactly(block, targetX, at.x) ? Landing::Exact : Landing::Nearest;
}

}  // namespace TaskSlide
