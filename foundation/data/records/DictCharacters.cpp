/*
 * Describes the character tables for the SQL layer, one lazily built schema per row struct.
 * Schema() is static, so a caller needs no row to ask for one, and it gets a const reference to an
 * object that all callers share. The language runs the initialisation of a local static once even
 * when several threads arrive together; if the build throws, the static stays unset and the next
 * call tries again.
 */
#include "foundation/data/records/DictCharacters.hpp"

namespace DictTypes {

using engine::sql::SchemaOf;

const engine::sql::Schema& EnemiesRoutes::Schema() {
  static const engine::sql::Schema s = SchemaOf<EnemiesRoutes>("EnemiesRoutes")
      .Column("id", &EnemiesRoutes::id).Column("enemy_type", &EnemiesRoutes::enemy_type)
      .Column("start_zone", &EnemiesRoutes::start_zone).Column("finish_zone", &EnemiesRoutes::finish_zone)
      .Column("finish_zone_type", &EnemiesRoutes::finish_zone_type).Column("delay", &EnemiesRoutes::delay)
      .Column("generation_type", &EnemiesRoutes::generation_type).Column("speed", &EnemiesRoutes::speed)
      .Column("attack_type", &EnemiesRoutes::attack_type).Column("patrol_circle", &EnemiesRoutes::patrol_circle)
      .Build();
  return s;
}

// Eight of these fourteen columns, id included, also stand in EnemiesRoutes. The two chains share
// no code, so a change to a common column has to be made in both.
const engine::sql::Schema& FriendlyRoutes::Schema() {
  static const engine::sql::Schema s = SchemaOf<FriendlyRoutes>("FriendlyRoutes")
      .Column("id", &FriendlyRoutes::id).Column("friendly_type", &FriendlyRoutes::friendly_type)
      .Column("start_zone", &FriendlyRoutes::start_zone).Column("finish_zone", &FriendlyRoutes::finish_zone)
      .Column("finish_zone_type", &FriendlyRoutes::finish_zone_type).Column("delay", &FriendlyRoutes::delay)
      .Column("generation_type", &FriendlyRoutes::generation_type).Column("speed", &FriendlyRoutes::speed)
      .Column("is_waiting", &FriendlyRoutes::is_waiting)
      .Column("next_main_scenario", &FriendlyRoutes::next_main_scenario)
      .Column("next_extra_scenario", &FriendlyRoutes::next_extra_scenario)
      .Column("animation", &FriendlyRoutes::animation).Column("is_center", &FriendlyRoutes::is_center)
      .Column("attack_type", &FriendlyRoutes::attack_type).Build();
  return s;
}

// The member pointer carries the type of its field: hat_id and weapons_id reach Column as optional
// text, hp and max_money as int. Changing a type in the header therefore changes what is handed to
// Column with no edit here.
const engine::sql::Schema& EnemiesTypes::Schema() {
  static const engine::sql::Schema s = SchemaOf<EnemiesTypes>("EnemiesTypes")
      .Column("id", &EnemiesTypes::id).Column("name", &EnemiesTypes::name).Column("hp", &EnemiesTypes::hp)
      .Column("speed", &EnemiesTypes::speed).Column("attack", &EnemiesTypes::attack)
      .Column("animation_type", &EnemiesTypes::animation_type).Column("hat_id", &EnemiesTypes::hat_id)
      .Column("body_armor_id", &EnemiesTypes::body_armor_id).Column("weapons_id", &EnemiesTypes::weapons_id)
      .Column("pack_id", &EnemiesTypes::pack_id).Column("mask_id", &EnemiesTypes::mask_id)
      .Column("character_id", &EnemiesTypes::character_id).Column("loot_drop", &EnemiesTypes::loot_drop)
      .Column("max_money", &EnemiesTypes::max_money).Column("icon", &EnemiesTypes::icon)
      .Column("add_xp", &EnemiesTypes::add_xp).Column("name_text_id", &EnemiesTypes::name_text_id)
      .Column("loot_drop_count", &EnemiesTypes::loot_drop_count).Build();
  return s;
}

// L10nTypes has a class with this name and this table name too, so code that sees both namespaces
// has to qualify which Characters it means.
const engine::sql::Schema& Characters::Schema() {
  static const engine::sql::Schema s = SchemaOf<Characters>("Characters")
      .Column("id", &Characters::id).Column("pic", &Characters::pic).Column("name", &Characters::name)
      .Column("characters_text_id", &Characters::characters_text_id).Build();
  return s;
}

}  // namespace DictTypes
