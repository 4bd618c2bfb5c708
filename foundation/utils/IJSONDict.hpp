#pragma once
// A dictionary that lives as JSON text inside a text column or a named variable.
#include <string>

namespace Utils::JSONDict {

class IJSONDict {
 public:
  virtual ~IJSONDict() = default;
  virtual std::string ToJSON() const = 0;
};

}  // namespace Utils::JSONDict
