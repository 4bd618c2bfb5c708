#pragma once
// One declared named variable of a store, with the value a new database starts from.
#include <optional>
#include <string>

struct DataVariableInitializer {
  std::string name;
  double number = 0;  // held in 64 bits: Unix seconds and ids stay exact
  std::optional<std::string> text;
};
