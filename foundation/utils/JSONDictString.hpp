#pragma once
// A dictionary text -> text in insertion order, stored as a JSON object text.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "foundation/utils/IJSONDict.hpp"

namespace Utils::JSONDict {

class String : public nlohmann::ordered_map<std::string, std::string>, public IJSONDict {
 public:
  String() = default;
  // Absent text or text that holds no JSON object gives an empty dictionary. Each member is
  // added in order under its name, its value's JSON text, so a text value keeps its quotes.
  explicit String(std::optional<std::string_view> jsonString);

  // Compact object, values as JSON texts: {"a":"\"x\""}.
  std::string ToJSON() const override;
};

}  // namespace Utils::JSONDict
