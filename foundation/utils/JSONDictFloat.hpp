#pragma once
// A dictionary text -> float in insertion order, stored as a JSON object text.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "foundation/utils/IJSONDict.hpp"

namespace Utils::JSONDict {

class Float : public nlohmann::ordered_map<std::string, float>, public IJSONDict {
 public:
  Float() = default;
  // Absent text or text that holds no JSON object gives an empty dictionary. Each member is
  // added in order under its name, its value read as a float (clamped to the float range; a
  // text holding a number counts as it; else 0).
  explicit Float(std::optional<std::string_view> jsonString);

  // Compact object, number values in the float's short form: {"a":0.5}.
  std::string ToJSON() const override;
};

}  // namespace Utils::JSONDict
