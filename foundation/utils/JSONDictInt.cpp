/*
 * Converts between JSON object text and an ordered map of ints through JSONRead.
 */
#include "foundation/utils/JSONDictInt.hpp"

#include "foundation/utils/JSONRead.hpp"

namespace Utils::JSONDict {

Int::Int(std::optional<std::string_view> jsonString) {
  const auto doc = JSONRead::Parse(jsonString);
  if (!doc.is_object()) return;
  for (const auto& [key, value] : doc.items()) (*this)[key] = JSONRead::ToInt(value);
}

std::string Int::ToJSON() const {
  // The ordered document type keeps insertion order, where plain nlohmann::json would sort the
  // keys.
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  for (const auto& [key, value] : *this) object[key] = value;
  return JSONRead::Dump(object);
}

}  // namespace Utils::JSONDict
