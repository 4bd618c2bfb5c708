#pragma once
// An RGBA colour with channels from 0 to 1.

namespace engine {

struct Color {
  float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
  bool operator==(const Color&) const = default;
};

}  // namespace engine
