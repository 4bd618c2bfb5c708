#pragma once
// A list of ints stored as a JSON array text (id lists in text columns, the rating answers).
// Absent text, "", "0", a bare number or word, or any non-array document give an empty list.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/utils/IJSONList.hpp"

namespace Utils::JSONList {

class Int : public std::vector<int>, public IJSONList {
 public:
  using std::vector<int>::vector;
  Int() = default;
  // Each element gives its whole part (clamped to int); a text holding a number counts as it;
  // anything else 0.
  explicit Int(std::optional<std::string_view> jsonString);

  // Compact array: "[3,5,8]", "[]".
  std::string ToJSON() const override;
};

}  // namespace Utils::JSONList
