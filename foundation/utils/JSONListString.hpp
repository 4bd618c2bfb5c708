#pragma once
// A list of texts; it is only ever built empty and filled by code.
#include <string>
#include <vector>

#include "foundation/utils/IJSONList.hpp"

namespace Utils::JSONList {

class String : public std::vector<std::string>, public IJSONList {
 public:
  using std::vector<std::string>::vector;
  String() = default;

  // Compact array of JSON texts: ["a","b"].
  std::string ToJSON() const override;
};

}  // namespace Utils::JSONList
