/*
 * Finds a column by exact, case-sensitive name in a linear scan; first match wins.
 */
#include "engine/sql/Schema.hpp"

namespace engine::sql {

const ColumnDesc* Schema::Find(const std::string& column) const {
  for (const auto& c : columns)
    if (c.name == column) return &c;
  return nullptr;
}

}  // namespace engine::sql
