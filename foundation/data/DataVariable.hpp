#pragma once
// A row of the "Variables" table: a named number and text. Handed to callers as a copy.
#include <optional>
#include <string>

#include "foundation/data/DataType.hpp"

struct DataVariable : DataType {
  std::string name;
  // 64-bit: a 32-bit float would round present-day Unix seconds to 128 s and large ids to others.
  double number = 0;
  std::optional<std::string> text;

  static const engine::sql::Schema& Schema();
};
