/*
 * Names the tables and columns behind the item rows and binds each column to a struct field by
 * member pointer. Moving a field within its struct leaves the bindings as they are, but a field
 * added without a matching Column call still compiles and is simply absent from the schema. Each
 * chain ends in Build(), whose result fills the static that the method returns.
 */
#include "foundation/data/records/DictItems.hpp"

namespace DictTypes {

using engine::sql::SchemaOf;

// The influence_ columns and rate_of_fire bind to float fields; the other numbers the struct
// declares are int.
const engine::sql::Schema& Equipment::Schema() {
  static const engine::sql::Schema s = SchemaOf<Equipment>("Equipment")
      .Column("id", &Equipment::id).Column("name", &Equipment::name).Column("pic", &Equipment::pic)
      .Column("strength_type", &Equipment::strength_type).Column("game_level", &Equipment::game_level)
      .Column("influence_attack", &Equipment::influence_attack).Column("influence_speed", &Equipment::influence_speed)
      .Column("influence_shoot", &Equipment::influence_shoot)
      .Column("influence_health", &Equipment::influence_health).Column("place_type", &Equipment::place_type)
      .Column("colore_type", &Equipment::colore_type).Column("influence_common", &Equipment::influence_common)
      .Column("gun_type", &Equipment::gun_type).Column("name_text_id", &Equipment::name_text_id)
      .Column("price", &Equipment::price).Column("is_premium", &Equipment::is_premium)
      .Column("in_game", &Equipment::in_game).Column("description_text_id", &Equipment::description_text_id)
      .Column("rate_of_fire", &Equipment::rate_of_fire).Build();
  return s;
}

const engine::sql::Schema& AmmoUpgrade::Schema() {
  static const engine::sql::Schema s = SchemaOf<AmmoUpgrade>("AmmoUpgrade")
      .Column("id", &AmmoUpgrade::id).Column("placement", &AmmoUpgrade::placement)
      .Column("item_id", &AmmoUpgrade::item_id).Column("player_level", &AmmoUpgrade::player_level)
      .Column("price", &AmmoUpgrade::price).Column("ammo_num", &AmmoUpgrade::ammo_num).Build();
  return s;
}

// Inputs are four fixed pairs of columns, from item_1 with item_1_number to item_4 with
// item_4_number, not a list. A fifth pair would take two new fields in the struct and two more
// Column calls here.
const engine::sql::Schema& Recipes::Schema() {
  static const engine::sql::Schema s = SchemaOf<Recipes>("Recipes")
      .Column("id", &Recipes::id).Column("player_level", &Recipes::player_level)
      .Column("item_result", &Recipes::item_result)
      .Column("item_1", &Recipes::item_1).Column("item_1_number", &Recipes::item_1_number)
      .Column("item_2", &Recipes::item_2).Column("item_2_number", &Recipes::item_2_number)
      .Column("item_3", &Recipes::item_3).Column("item_3_number", &Recipes::item_3_number)
      .Column("item_4", &Recipes::item_4).Column("item_4_number", &Recipes::item_4_number)
      .Column("time", &Recipes::time).Column("building", &Recipes::building).Column("comment", &Recipes::comment)
      .Build();
  return s;
}

// A shop row keeps its whole stock in the single text column items, so finding the rows that sell
// one item means parsing that text, not comparing the column with an id.
const engine::sql::Schema& Shop::Schema() {
  static const engine::sql::Schema s = SchemaOf<Shop>("Shop")
      .Column("id", &Shop::id).Column("items", &Shop::items).Column("player_level", &Shop::player_level)
      .Column("location", &Shop::location).Build();
  return s;
}

}  // namespace DictTypes
