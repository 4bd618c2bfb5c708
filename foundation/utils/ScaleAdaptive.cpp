/*
 * Picks a scale from a small table by the screen's height divided by its width and writes it to
 * the transform. The short overload passes the current screen size to the long one.
 */
#include "foundation/utils/ScaleAdaptive.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/Screen.hpp"

namespace Utils {
namespace {

struct Band {
  float low, high, scale;
};

// Single precision throughout: 1300 / 2000 must compare equal to the bound 0.65f.
constexpr Band kBands[] = {{0.57f, 0.65f, 0.9f}, {0.65f, 0.73f, 0.8f}, {0.73f, 0.8f, 0.75f}, {0.8f, 0.9f, 0.7f}};

}  // namespace

void ScaleAdaptive(engine::Transform& transform, int screenWidth, int screenHeight) {
  engine::Log::Info(std::to_string(screenHeight) + " x " + std::to_string(screenWidth));
  if (screenWidth == 0) return;  // no shape to fit
  const float r = static_cast<float>(screenHeight) / static_cast<float>(screenWidth);
  // The loop runs on after a match, which lets the later band win: 1300 / 2000 first sets 0.9,
  // then 0.8. At 0.5625 (1080 / 1920) no band matches.
  for (const Band& band : kBands)
    if (r >= band.low && r <= band.high) transform.SetLocalScale(glm::vec3(band.scale, band.scale, 0.0f));
}

void ScaleAdaptive(engine::Transform& transform) {
  ScaleAdaptive(transform, engine::Screen::width(), engine::Screen::height());
}

}  // namespace Utils
