#pragma once
// One row of a "Location" table as SQLManager reads it.
#include <optional>
#include <string>

#include "engine/sql/Schema.hpp"

struct SQLData : engine::sql::Record {
  int LocationID = 0;
  std::optional<std::string> LocationName;

  static const engine::sql::Schema& Schema();
};
