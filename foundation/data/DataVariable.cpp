/*
 * Maps a variable row's fields to its table columns through one schema, built on first use and
 * then shared.
 */
#include "foundation/data/DataVariable.hpp"

const engine::sql::Schema& DataVariable::Schema() {
  static const engine::sql::Schema s = engine::sql::SchemaOf<DataVariable>("Variables")
      .Column("id", &DataVariable::id).Column("name", &DataVariable::name)
      .Column("number", &DataVariable::number).Column("text", &DataVariable::text).Build();
  return s;
}
