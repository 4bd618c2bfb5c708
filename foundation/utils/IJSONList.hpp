#pragma once
// A list that lives as JSON text inside a text column or a named variable.
#include <string>

namespace Utils::JSONList {

class IJSONList {
 public:
  virtual ~IJSONList() = default;
  virtual std::string ToJSON() const = 0;
};

}  // namespace Utils::JSONList
