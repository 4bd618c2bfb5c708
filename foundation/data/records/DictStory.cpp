/*
 * Maps the story rows to their tables, with a schema object of its own for each struct even where
 * the columns agree. The rows point at one another by plain number: a scenario step carries
 * targets_id and popups_id, while tasks and popups carry next_main_scenario and
 * next_extra_scenario. The chains give only names and fields, so nothing in them marks such a
 * number as a reference to another table.
 */
#include "foundation/data/records/DictStory.hpp"

namespace DictTypes {

using engine::sql::SchemaOf;

const engine::sql::Schema& MainScenario::Schema() {
  static const engine::sql::Schema s = SchemaOf<MainScenario>("MainScenario")
      .Column("id", &MainScenario::id).Column("targets_id", &MainScenario::targets_id)
      .Column("popups_id", &MainScenario::popups_id).Column("friendly_routes_id", &MainScenario::friendly_routes_id)
      .Column("enemys_routes_id", &MainScenario::enemys_routes_id).Build();
  return s;
}

// The chain of MainScenario cannot be reused, because its member pointers and table name belong to
// that class. A column added to one track has to be added to the other by hand if the two are to
// stay alike.
const engine::sql::Schema& ExtraScenario::Schema() {
  static const engine::sql::Schema s = SchemaOf<ExtraScenario>("ExtraScenario")
      .Column("id", &ExtraScenario::id).Column("targets_id", &ExtraScenario::targets_id)
      .Column("popups_id", &ExtraScenario::popups_id).Column("friendly_routes_id", &ExtraScenario::friendly_routes_id)
      .Column("enemys_routes_id", &ExtraScenario::enemys_routes_id).Build();
  return s;
}

// The spelling "complite" is part of two column names. Changing only the strings would make the
// schema name columns that an existing file does not have.
const engine::sql::Schema& Targets::Schema() {
  static const engine::sql::Schema s = SchemaOf<Targets>("Targets")
      .Column("id", &Targets::id).Column("target_type", &Targets::target_type)
      .Column("finish_zone", &Targets::finish_zone).Column("finish_zone_type", &Targets::finish_zone_type)
      .Column("next_main_scenario", &Targets::next_main_scenario)
      .Column("next_extra_scenario", &Targets::next_extra_scenario).Column("target_text", &Targets::target_text)
      .Column("target_text_id", &Targets::target_text_id).Column("target_icon", &Targets::target_icon)
      .Column("scene_name", &Targets::scene_name).Column("is_main", &Targets::is_main)
      .Column("is_dangerous", &Targets::is_dangerous).Column("enemy_type", &Targets::enemy_type)
      .Column("enemy_number", &Targets::enemy_number).Column("item_id", &Targets::item_id)
      .Column("item_number", &Targets::item_number).Column("location_name", &Targets::location_name)
      .Column("owner_id", &Targets::owner_id).Column("target_complite_text", &Targets::target_complite_text)
      .Column("target_complite_text_id", &Targets::target_complite_text_id).Column("prize_id", &Targets::prize_id)
      .Build();
  return s;
}

// main_text and main_text_id are independent columns: the text can be absent, while the int has no
// such state and starts at 0.
const engine::sql::Schema& Popups::Schema() {
  static const engine::sql::Schema s = SchemaOf<Popups>("Popups")
      .Column("id", &Popups::id).Column("main_text", &Popups::main_text).Column("icon", &Popups::icon)
      .Column("target_id", &Popups::target_id).Column("next_main_scenario", &Popups::next_main_scenario)
      .Column("next_extra_scenario", &Popups::next_extra_scenario).Column("main_text_id", &Popups::main_text_id)
      .Build();
  return s;
}

}  // namespace DictTypes
