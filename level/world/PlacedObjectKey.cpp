#include "level/world/PlacedObjectKey.hpp"

#include <charconv>

std::string PlacedObjectKey(const std::string& sceneName, const glm::vec3& p) {
  const float squared = p.x * p.x + p.y * p.y + p.z * p.z;
  char text[32];
  // to_chars in general form with a precision is printf's %g, and never reads the locale.
  const auto written = std::to_chars(text, text + sizeof text, squared, std::chars_format::general, 7);
  return sceneName + std::string(text, written.ptr);
}
