#pragma once
// A list of 3D points stored as a JSON array of arrays: [[x,y,z],...].
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "foundation/utils/IJSONList.hpp"

namespace Utils::JSONList {

class Vector : public std::vector<glm::vec3>, public IJSONList {
 public:
  using std::vector<glm::vec3>::vector;
  Vector() = default;
  // Empty for the same texts as JSONList::Int. Each element's first three entries read as floats
  // give x, y, z; missing ones (or an element that is no array) give 0, further ones are ignored.
  explicit Vector(std::optional<std::string_view> jsonString);

  // Each point as an array of three texts in the float's short form: [["1","2.5","0"]].
  std::string ToJSON() const override;
};

}  // namespace Utils::JSONList
