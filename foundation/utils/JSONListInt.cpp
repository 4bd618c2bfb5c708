/*
 * Converts between JSON array text and a vector of ints through JSONRead.
 */
#include "foundation/utils/JSONListInt.hpp"

#include "foundation/utils/JSONRead.hpp"

namespace Utils::JSONList {

Int::Int(std::optional<std::string_view> jsonString) {
  const auto doc = JSONRead::Parse(jsonString);
  if (!doc.is_array()) return;
  reserve(doc.size());
  // An unreadable element still takes its place as 0, so later indexes do not shift.
  for (const auto& element : doc) push_back(JSONRead::ToInt(element));
}

std::string Int::ToJSON() const {
  nlohmann::ordered_json array = nlohmann::ordered_json::array();
  for (int v : *this) array.push_back(v);
  return JSONRead::Dump(array);
}

}  // namespace Utils::JSONList
