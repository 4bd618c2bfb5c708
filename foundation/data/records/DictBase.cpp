/*
 * Ties the base and screen rows to their tables. Each Schema() pairs column names with member
 * pointers through a SchemaOf builder and keeps the built result in a function-local static. The
 * first call builds it and later calls return the same object, so the reference stays good until
 * static destruction at exit. A wrong member name fails to compile, but the column names are plain
 * strings that the compiler does not compare with the fields.
 */
#include "foundation/data/records/DictBase.hpp"

namespace DictTypes {

using engine::sql::SchemaOf;

// The struct declares no id of its own; it comes in through the DataType base and still has to be
// listed here like the other columns.
const engine::sql::Schema& Buildings::Schema() {
  static const engine::sql::Schema s = SchemaOf<Buildings>("Buildings")
      .Column("id", &Buildings::id).Column("scene_name", &Buildings::scene_name)
      .Column("prefab_is_build", &Buildings::prefab_is_build).Column("prefab_is_crashed", &Buildings::prefab_is_crashed)
      .Column("name", &Buildings::name).Column("name_text_id", &Buildings::name_text_id)
      .Column("icon", &Buildings::icon).Column("ItemsToBuild", &Buildings::ItemsToBuild)
      .Column("recipes", &Buildings::recipes).Column("waypoint_id", &Buildings::waypoint_id)
      .Column("min_main_scenario", &Buildings::min_main_scenario).Build();
  return s;
}

const engine::sql::Schema& DailyRewards::Schema() {
  static const engine::sql::Schema s = SchemaOf<DailyRewards>("DailyRewards")
      .Column("id", &DailyRewards::id).Column("reward_type", &DailyRewards::reward_type)
      .Column("reward_number", &DailyRewards::reward_number).Column("item_id", &DailyRewards::item_id).Build();
  return s;
}

// Both prices bind to optional text, so code that wants to compare or add them has to parse them
// first.
const engine::sql::Schema& Special_offers::Schema() {
  static const engine::sql::Schema s = SchemaOf<Special_offers>("Special_offers")
      .Column("id", &Special_offers::id).Column("type", &Special_offers::type).Column("items", &Special_offers::items)
      .Column("old_price", &Special_offers::old_price).Column("new_price", &Special_offers::new_price)
      .Column("scene_name", &Special_offers::scene_name).Column("transfer_number", &Special_offers::transfer_number)
      .Column("prefab_name", &Special_offers::prefab_name).Build();
  return s;
}

const engine::sql::Schema& LoaderMain::Schema() {
  static const engine::sql::Schema s = SchemaOf<LoaderMain>("LoaderMain")
      .Column("id", &LoaderMain::id).Column("pic", &LoaderMain::pic).Column("text", &LoaderMain::text)
      .Column("text_id", &LoaderMain::text_id).Build();
  return s;
}

const engine::sql::Schema& LoaderMini::Schema() {
  static const engine::sql::Schema s = SchemaOf<LoaderMini>("LoaderMini")
      .Column("id", &LoaderMini::id).Column("name", &LoaderMini::name).Column("text_id", &LoaderMini::text_id)
      .Build();
  return s;
}

}  // namespace DictTypes
