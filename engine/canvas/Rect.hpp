#pragma once
// An axis-aligned rectangle: lower-left corner and size.
namespace engine {

struct Rect {
  float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
  bool operator==(const Rect&) const = default;
};

}  // namespace engine
