#pragma once
// A dictionary text -> int in insertion order, stored as a JSON object text.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "foundation/utils/IJSONDict.hpp"

namespace Utils::JSONDict {

class Int : public nlohmann::ordered_map<std::string, int>, public IJSONDict {
 public:
  Int() = default;
  // Absent text or text that holds no JSON object gives an empty dictionary. Each member is
  // added in order under its name, its value read as an int (whole part, clamped; a text
  // holding a number counts as it; else 0).
  explicit Int(std::optional<std::string_view> jsonString);

  // Compact object, number values: {"a":1}.
  std::string ToJSON() const override;
};

}  // namespace Utils::JSONDict
