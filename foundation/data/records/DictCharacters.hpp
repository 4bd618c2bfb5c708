/*
 * Holds plain value rows with defined defaults: numbers start at 0 and optional text starts with
 * no value, which is not the same as an empty string. Routes refer to EnemiesTypes rows through id
 * lists kept as JSON text, so following a route means parsing that text before any row can be
 * looked up.
 */
#pragma once
// Static rows of characters: the routes they are spawned along, their kinds and their models.
#include <optional>
#include <string>

#include "foundation/data/DataType.hpp"

namespace DictTypes {

struct EnemiesRoutes : DataType {
  std::optional<std::string> enemy_type;  // JSON list of EnemiesTypes ids
  int start_zone = 0;
  int finish_zone = 0;
  int finish_zone_type = 0;
  int delay = 0;
  int generation_type = 0;
  // Fractional here, while EnemiesTypes::speed is an int; assigning this value to that field drops
  // the fraction, so 1.5 becomes 1.
  float speed = 0;
  int attack_type = 0;
  std::optional<std::string> patrol_circle;
  static const engine::sql::Schema& Schema();
};

// Friendly routes draw on the same EnemiesTypes rows as enemy routes, so an edit to one of those
// rows can reach both.
struct FriendlyRoutes : DataType {
  std::optional<std::string> friendly_type;  // JSON list of EnemiesTypes ids
  int start_zone = 0;
  int finish_zone = 0;
  int finish_zone_type = 0;
  int delay = 0;
  int generation_type = 0;
  float speed = 0;
  int is_waiting = 0;
  int next_main_scenario = 0;
  int next_extra_scenario = 0;
  std::optional<std::string> animation;
  int is_center = 0;
  int attack_type = 0;
  static const engine::sql::Schema& Schema();
};

struct EnemiesTypes : DataType {
  std::optional<std::string> name;
  int hp = 0;
  int speed = 0;
  int attack = 0;
  std::optional<std::string> animation_type;
  // From here to character_id the ids are text, so comparing one with a number needs a conversion
  // first.
  std::optional<std::string> hat_id;
  std::optional<std::string> body_armor_id;
  std::optional<std::string> weapons_id;
  std::optional<std::string> pack_id;
  std::optional<std::string> mask_id;
  std::optional<std::string> character_id;
  std::optional<std::string> loot_drop;
  int max_money = 0;
  std::optional<std::string> icon;
  int add_xp = 0;
  int name_text_id = 0;
  int loot_drop_count = 0;
  static const engine::sql::Schema& Schema();
};

struct Characters : DataType {
  std::optional<std::string> pic;
  std::optional<std::string> name;
  int characters_text_id = 0;
  static const engine::sql::Schema& Schema();
};

}  // namespace DictTypes
