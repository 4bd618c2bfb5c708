/*
 * Gives each text table a type of its own, so that code can pick a table by type although all but
 * Generic have the same columns. The columns come from LocalizedType; each struct adds the
 * Schema() that RecordTypes.cpp calls to list it in the group L10nTypes. A struct added here joins
 * that group only once it is listed there too.
 */
#pragma once
// The text tables: each row is an id and one text per language; Generic adds its lookup key.
#include <optional>
#include <string>

#include "foundation/data/records/LocalizedType.hpp"

namespace L10nTypes {

struct Buildings : LocalizedType { static const engine::sql::Schema& Schema(); };
struct Chapters : LocalizedType { static const engine::sql::Schema& Schema(); };
struct Characters : LocalizedType { static const engine::sql::Schema& Schema(); };
struct EnemiesTypes : LocalizedType { static const engine::sql::Schema& Schema(); };
struct Equipment : LocalizedType { static const engine::sql::Schema& Schema(); };
struct Equipment_description : LocalizedType { static const engine::sql::Schema& Schema(); };
// LocalizedSchemaOf covers just the id and the languages, so the schema of this table has to
// append key itself.
struct Generic : LocalizedType {
  std::optional<std::string> key;  // matched exactly
  static const engine::sql::Schema& Schema();
};
struct LoaderMain : LocalizedType { static const engine::sql::Schema& Schema(); };
struct LoaderMini : LocalizedType { static const engine::sql::Schema& Schema(); };
struct Locations : LocalizedType { static const engine::sql::Schema& Schema(); };
struct Popups : LocalizedType { static const engine::sql::Schema& Schema(); };
struct Targets : LocalizedType { static const engine::sql::Schema& Schema(); };
struct TargetsComplite : LocalizedType { static const engine::sql::Schema& Schema(); };

}  // namespace L10nTypes
