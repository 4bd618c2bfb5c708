/*
 * Binds the column names of the progress tables to the struct members that hold their values. Each
 * Schema() hands the table name and then the columns to a builder and keeps the Build() result in
 * a function-local static. The schema is therefore built on the first call, once even if threads
 * race for it, and stays at one address, which lets RecordTypes.cpp keep a pointer to it. A member
 * added to a struct is not part of its table's schema until it gets a Column call here.
 */
#include "foundation/data/records/Metrics.hpp"

namespace MetricsTypes {

using engine::sql::SchemaOf;

// The id member is inherited, so it is bound here although the struct does not declare it. Other
// groups have a Buildings too; inside this namespace the name means the progress row.
const engine::sql::Schema& Buildings::Schema() {
  static const engine::sql::Schema s = SchemaOf<Buildings>("Buildings")
      .Column("id", &Buildings::id).Column("is_built", &Buildings::is_built)
      .Column("is_production_unlocked", &Buildings::is_production_unlocked).Build();
  return s;
}

const engine::sql::Schema& CharactersPermanentHP::Schema() {
  static const engine::sql::Schema s = SchemaOf<CharactersPermanentHP>("CharactersPermanentHP")
      .Column("id", &CharactersPermanentHP::id).Column("hp", &CharactersPermanentHP::hp).Build();
  return s;
}

// The bound members differ in type, std::int64_t for the time and int for the item, so changing a
// member's type in the struct also changes what Column receives.
const engine::sql::Schema& ChestsOpenTime::Schema() {
  static const engine::sql::Schema s = SchemaOf<ChestsOpenTime>("ChestsOpenTime")
      .Column("id", &ChestsOpenTime::id).Column("open_time", &ChestsOpenTime::open_time)
      .Column("item_id", &ChestsOpenTime::item_id).Build();
  return s;
}

// Entry<Equipment> in RecordTypes.cpp calls this, which keeps the table in the group although its
// rows are unused.
const engine::sql::Schema& Equipment::Schema() {
  static const engine::sql::Schema s = SchemaOf<Equipment>("Equipment")
      .Column("id", &Equipment::id).Column("place", &Equipment::place).Column("number", &Equipment::number).Build();
  return s;
}

const engine::sql::Schema& GenericChestsOpenTime::Schema() {
  static const engine::sql::Schema s = SchemaOf<GenericChestsOpenTime>("GenericChestsOpenTime")
      .Column("id", &GenericChestsOpenTime::id).Column("open_time", &GenericChestsOpenTime::open_time)
      .Column("item_id", &GenericChestsOpenTime::item_id).Column("chest_id", &GenericChestsOpenTime::chest_id)
      .Build();
  return s;
}

// The count is bound as text and holds two values: "3.5" stands for 3 pieces at 50 percent
// durability, so a reader has to split it and not take it as a plain number of pieces.
const engine::sql::Schema& Inventory::Schema() {
  static const engine::sql::Schema s = SchemaOf<Inventory>("Inventory")
      .Column("id", &Inventory::id).Column("item_id", &Inventory::item_id).Column("count", &Inventory::count)
      .Column("placement", &Inventory::placement).Build();
  return s;
}

// Marker rows share scene_name with real scenes, so code that walks the whole table also meets
// "first_run".
const engine::sql::Schema& SceneOpeningNumber::Schema() {
  static const engine::sql::Schema s = SchemaOf<SceneOpeningNumber>("SceneOpeningNumber")
      .Column("id", &SceneOpeningNumber::id).Column("scene_name", &SceneOpeningNumber::scene_name)
      .Column("openings", &SceneOpeningNumber::openings).Column("date", &SceneOpeningNumber::date).Build();
  return s;
}

// The two JSON lists pair up by position: enemies_id [4,7] with enemies_number [2,0] gives entry 4
// the count 2 and entry 7 the count 0. Adding or removing an entry in one list needs the same
// change in the other.
const engine::sql::Schema& Targets::Schema() {
  static const engine::sql::Schema s = SchemaOf<Targets>("Targets")
      .Column("id", &Targets::id).Column("target_dict_id", &Targets::target_dict_id)
      .Column("completed", &Targets::completed).Column("enemies_id", &Targets::enemies_id)
      .Column("enemies_number", &Targets::enemies_number).Column("enemies_total", &Targets::enemies_total)
      .Column("item_id", &Targets::item_id).Column("item_number", &Targets::item_number)
      .Column("sender", &Targets::sender).Column("got_prize", &Targets::got_prize).Build();
  return s;
}

const engine::sql::Schema& Production::Schema() {
  static const engine::sql::Schema s = SchemaOf<Production>("Production")
      .Column("id", &Production::id).Column("recipe_id", &Production::recipe_id)
      .Column("item_id", &Production::item_id).Column("building_id", &Production::building_id)
      .Column("date_start", &Production::date_start).Column("date_end", &Production::date_end).Build();
  return s;
}

const engine::sql::Schema& Popups::Schema() {
  static const engine::sql::Schema s = SchemaOf<Popups>("Popups")
      .Column("id", &Popups::id).Column("popup_dict_id", &Popups::popup_dict_id).Column("count", &Popups::count)
      .Build();
  return s;
}

const engine::sql::Schema& SpecialOfferLog::Schema() {
  static const engine::sql::Schema s = SchemaOf<SpecialOfferLog>("SpecialOfferLog")
      .Column("id", &SpecialOfferLog::id).Column("window_id", &SpecialOfferLog::window_id)
      .Column("date", &SpecialOfferLog::date).Column("is_finished", &SpecialOfferLog::is_finished).Build();
  return s;
}

const engine::sql::Schema& EquipmentUnlock::Schema() {
  static const engine::sql::Schema s = SchemaOf<EquipmentUnlock>("EquipmentUnlock")
      .Column("id", &EquipmentUnlock::id).Column("item_id", &EquipmentUnlock::item_id)
      .Column("param1_level", &EquipmentUnlock::param1_level).Column("param2_level", &EquipmentUnlock::param2_level)
      .Build();
  return s;
}

// A number repeats from day to day, so it tells slots apart only together with date; the id alone
// names the slot.
const engine::sql::Schema& DailyRewards::Schema() {
  static const engine::sql::Schema s = SchemaOf<DailyRewards>("DailyRewards")
      .Column("id", &DailyRewards::id).Column("date", &DailyRewards::date).Column("number", &DailyRewards::number)
      .Column("status", &DailyRewards::status).Build();
  return s;
}

}  // namespace MetricsTypes
