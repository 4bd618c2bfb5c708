#pragma once
// A position as the level start's log lines show it: "(x, y, z)" in the short number form.
#include <string>

#include <glm/vec3.hpp>

#include "foundation/utils/JSONRead.hpp"

inline std::string VectorText(const glm::vec3& v) {
  std::string text = "(";  // appended, not "(" + ...: GCC 12 warns falsely on that form
  text += Utils::JSONRead::ShortText(v.x);
  text += ", ";
  text += Utils::JSONRead::ShortText(v.y);
  text += ", ";
  text += Utils::JSONRead::ShortText(v.z);
  text += ")";
  return text;
}
