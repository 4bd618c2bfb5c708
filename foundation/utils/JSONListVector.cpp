/*
 * Converts between a JSON array of coordinate arrays and a vector of 3D points.
 */
#include "foundation/utils/JSONListVector.hpp"

#include "foundation/utils/JSONRead.hpp"

namespace Utils::JSONList {

Vector::Vector(std::optional<std::string_view> jsonString) {
  const auto doc = JSONRead::Parse(jsonString);
  if (!doc.is_array()) return;
  reserve(doc.size());
  for (const auto& element : doc) {
    // Missing coordinates stay 0 and extras are ignored: [1,2] gives (1,2,0), and a non-array
    // element gives the origin.
    glm::vec3 point(0.0f);
    if (element.is_array())
      for (int i = 0; i < 3 && static_cast<std::size_t>(i) < element.size(); ++i)
        point[i] = JSONRead::ToFloat(element[static_cast<std::size_t>(i)]);
    push_back(point);
  }
}

// Coordinates go out as quoted texts, as in [["0.5","0.5","0.5"]]; the constructor's ToFloat
// accepts them.
std::string Vector::ToJSON() const {
  nlohmann::ordered_json array = nlohmann::ordered_json::array();
  for (const auto& p : *this)
    array.push_back(nlohmann::ordered_json::array(
        {JSONRead::ShortText(p.x), JSONRead::ShortText(p.y), JSONRead::ShortText(p.z)}));
  return JSONRead::Dump(array);
}

}  // namespace Utils::JSONList
