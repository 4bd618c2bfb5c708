/*
 * Builds the column-to-field mapping for Location rows once, on first use, and shares it.
 */
#include "foundation/data/SQLData.hpp"

const engine::sql::Schema& SQLData::Schema() {
  static const engine::sql::Schema s = engine::sql::SchemaOf<SQLData>("Location")
      .Column("LocationID", &SQLData::LocationID).Column("LocationName", &SQLData::LocationName).Build();
  return s;
}
