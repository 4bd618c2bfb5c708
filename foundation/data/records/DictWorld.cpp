/*
 * Builds the schemas of the world rows on first use and hands out shared const references to them.
 * The names follow no single style: StartZones mixes capitals into its columns, and some columns
 * are named like row types of this same namespace. The strings have to match the tables in the
 * file and the member pointers have to match the header, so a rename touches both sides. Links to
 * other rows are plain ints in some columns and text in others, and the type is decided by the
 * field.
 */
#include "foundation/data/records/DictWorld.hpp"

namespace DictTypes {

using engine::sql::SchemaOf;

const engine::sql::Schema& Levels::Schema() {
  static const engine::sql::Schema s = SchemaOf<Levels>("Levels")
      .Column("id", &Levels::id).Column("level", &Levels::level).Column("xp", &Levels::xp)
      .Column("attack", &Levels::attack).Column("speed", &Levels::speed).Column("shoot", &Levels::shoot)
      .Column("health", &Levels::health).Column("food", &Levels::food)
      .Column("min_main_scenario", &Levels::min_main_scenario).Build();
  return s;
}

// text and text_id are bound separately, so a row can have a text id and no text, and nothing here
// fills one from the other.
const engine::sql::Schema& Locations::Schema() {
  static const engine::sql::Schema s = SchemaOf<Locations>("Locations")
      .Column("id", &Locations::id).Column("scene_name", &Locations::scene_name)
      .Column("location_icon", &Locations::location_icon).Column("text", &Locations::text)
      .Column("text_id", &Locations::text_id).Build();
  return s;
}

// Scene_name has a capital here, unlike scene_name in Locations and OnLevelManifest. SQLite
// ignores case in column names but C++ does not, so code written for one struct does not compile
// for the other unchanged.
const engine::sql::Schema& StartZones::Schema() {
  static const engine::sql::Schema s = SchemaOf<StartZones>("StartZones")
      .Column("id", &StartZones::id).Column("main_scenario_min", &StartZones::main_scenario_min)
      .Column("main_scenario_max", &StartZones::main_scenario_max).Column("StartZone", &StartZones::StartZone)
      .Column("Scene_name", &StartZones::Scene_name).Column("BaseId", &StartZones::BaseId).Build();
  return s;
}

// date reaches Column as std::int64_t, not int. With an int field, 2147483647 would be the last
// second that fits, and 2147483648 would not.
const engine::sql::Schema& Chapters_list::Schema() {
  static const engine::sql::Schema s = SchemaOf<Chapters_list>("Chapters_list")
      .Column("id", &Chapters_list::id).Column("main_scenario_id", &Chapters_list::main_scenario_id)
      .Column("next_scene_name", &Chapters_list::next_scene_name).Column("pic", &Chapters_list::pic)
      .Column("chapter_id", &Chapters_list::chapter_id).Column("chapter_text_id", &Chapters_list::chapter_text_id)
      .Column("date", &Chapters_list::date).Build();
  return s;
}

// EnemiesRoutes, FriendlyRoutes and OnLevelEvents are text fields here, although the namespace has
// row types with the same names. Inside this class the bare names find the fields, so a use of the
// row types would need DictTypes:: in front.
const engine::sql::Schema& OnLevelManifest::Schema() {
  static const engine::sql::Schema s = SchemaOf<OnLevelManifest>("OnLevelManifest")
      .Column("id", &OnLevelManifest::id).Column("scene_name", &OnLevelManifest::scene_name)
      .Column("main_scenario_min", &OnLevelManifest::main_scenario_min)
      .Column("main_scenario_max", &OnLevelManifest::main_scenario_max)
      .Column("main_scenario_exceptions", &OnLevelManifest::main_scenario_exceptions)
      .Column("OnLevelItems", &OnLevelManifest::OnLevelItems).Column("OnLevelZones", &OnLevelManifest::OnLevelZones)
      .Column("OnLevelEvents", &OnLevelManifest::OnLevelEvents)
      .Column("EnemiesRoutes", &OnLevelManifest::EnemiesRoutes)
      .Column("FriendlyRoutes", &OnLevelManifest::FriendlyRoutes).Column("StartZone", &OnLevelManifest::StartZone)
      .Column("OnLevelAnimals", &OnLevelManifest::OnLevelAnimals).Build();
  return s;
}

// EnemiesRoutes, FriendlyRoutes and targets_id bind to text, while item_id and building_id in the
// same row bind to int. Code that reads the ids of an event needs both ways of handling them.
const engine::sql::Schema& OnLevelEvents::Schema() {
  static const engine::sql::Schema s = SchemaOf<OnLevelEvents>("OnLevelEvents")
      .Column("id", &OnLevelEvents::id).Column("event_type", &OnLevelEvents::event_type)
      .Column("waypoint_id", &OnLevelEvents::waypoint_id).Column("EnemiesRoutes", &OnLevelEvents::EnemiesRoutes)
      .Column("FriendlyRoutes", &OnLevelEvents::FriendlyRoutes).Column("delay", &OnLevelEvents::delay)
      .Column("max_enemies_in_zone", &OnLevelEvents::max_enemies_in_zone).Column("repeat", &OnLevelEvents::repeat)
      .Column("targets_id", &OnLevelEvents::targets_id).Column("item_id", &OnLevelEvents::item_id)
      .Column("building_id", &OnLevelEvents::building_id).Column("location_name", &OnLevelEvents::location_name)
      .Column("prefab_name", &OnLevelEvents::prefab_name).Build();
  return s;
}

// The table is "OnLevelZone", in the singular, while the manifest's column is "OnLevelZones". One
// string names a table and the other a column, so they are not interchangeable.
const engine::sql::Schema& OnLevelZone::Schema() {
  static const engine::sql::Schema s = SchemaOf<OnLevelZone>("OnLevelZone")
      .Column("id", &OnLevelZone::id).Column("zone_type", &OnLevelZone::zone_type)
      .Column("popups_id", &OnLevelZone::popups_id).Column("PersonOrBuilding_id", &OnLevelZone::PersonOrBuilding_id)
      .Column("is_repeat", &OnLevelZone::is_repeat).Column("collider_id", &OnLevelZone::collider_id)
      .Column("target_id", &OnLevelZone::target_id).Column("comment", &OnLevelZone::comment)
      .Column("item_id", &OnLevelZone::item_id).Column("icon", &OnLevelZone::icon)
      .Column("location_name", &OnLevelZone::location_name).Build();
  return s;
}

}  // namespace DictTypes
