/*
 * Builds the schemas of the localised texts. LocalizedSchemaOf starts each builder, and apart from
 * Generic no class adds a column, so the chains differ only in type and table name. Nine of the
 * table names, Buildings and Targets among them, are also used by classes in DictTypes. One SQLite
 * file cannot hold two tables of the same name, so the two sets need separate files, and a list of
 * record types searched by table name should not mix them.
 */
#include "foundation/data/records/L10n.hpp"

namespace L10nTypes {

const engine::sql::Schema& Buildings::Schema() {
  static const engine::sql::Schema s = LocalizedSchemaOf<Buildings>("Buildings").Build();
  return s;
}

const engine::sql::Schema& Chapters::Schema() {
  static const engine::sql::Schema s = LocalizedSchemaOf<Chapters>("Chapters").Build();
  return s;
}

const engine::sql::Schema& Characters::Schema() {
  static const engine::sql::Schema s = LocalizedSchemaOf<Characters>("Characters").Build();
  return s;
}

const engine::sql::Schema& EnemiesTypes::Schema() {
  static const engine::sql::Schema s = LocalizedSchemaOf<EnemiesTypes>("EnemiesTypes").Build();
  return s;
}

const engine::sql::Schema& Equipment::Schema() {
  static const engine::sql::Schema s = LocalizedSchemaOf<Equipment>("Equipment").Build();
  return s;
}

// A table apart from Equipment, so the same id can stand in both and mean a different text in
// each.
const engine::sql::Schema& Equipment_description::Schema() {
  static const engine::sql::Schema s = LocalizedSchemaOf<Equipment_description>("Equipment_description").Build();
  return s;
}

// key is added before Build() closes the chain. The other classes here add no such column, so code
// written for all the text rows cannot count on it.
const engine::sql::Schema& Generic::Schema() {
  static const engine::sql::Schema s = LocalizedSchemaOf<Generic>("Generic").Column("key", &Generic::key).Build();
  return s;
}

const engine::sql::Schema& LoaderMain::Schema() {
  static const engine::sql::Schema s = LocalizedSchemaOf<LoaderMain>("LoaderMain").Build();
  return s;
}

const engine::sql::Schema& LoaderMini::Schema() {
  static const engine::sql::Schema s = LocalizedSchemaOf<LoaderMini>("LoaderMini").Build();
  return s;
}

const engine::sql::Schema& Locations::Schema() {
  static const engine::sql::Schema s = LocalizedSchemaOf<Locations>("Locations").Build();
  return s;
}

const engine::sql::Schema& Popups::Schema() {
  static const engine::sql::Schema s = LocalizedSchemaOf<Popups>("Popups").Build();
  return s;
}

const engine::sql::Schema& Targets::Schema() {
  static const engine::sql::Schema s = LocalizedSchemaOf<Targets>("Targets").Build();
  return s;
}

const engine::sql::Schema& TargetsComplite::Schema() {
  static const engine::sql::Schema s = LocalizedSchemaOf<TargetsComplite>("TargetsComplite").Build();
  return s;
}

}  // namespace L10nTypes
