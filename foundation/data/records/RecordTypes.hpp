#pragma once
// The record classes of each group (DictTypes, MetricsTypes, L10nTypes) in their declared order,
// which is also the order a migration rebuilds their tables in.
#include <string>
#include <string_view>
#include <vector>

#include "engine/sql/Schema.hpp"

struct RecordType {
  std::string nameSpace;
  std::string name;  // simple class name, also the table name
  const engine::sql::Schema* schema;
};

// An unknown group has no classes.
const std::vector<RecordType>& RecordTypesIn(std::string_view nameSpace);
