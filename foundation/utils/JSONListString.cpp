/*
 * Writes a list of texts as JSON, leaving quoting and escaping to the JSON library.
 */
#include "foundation/utils/JSONListString.hpp"

#include "foundation/utils/JSONRead.hpp"

namespace Utils::JSONList {

std::string String::ToJSON() const {
  nlohmann::ordered_json array = nlohmann::ordered_json::array();
  for (const auto& s : *this) array.push_back(s);
  return JSONRead::Dump(array);
}

}  // namespace Utils::JSONList
