#pragma once
// Static rows of items: every item kind, the research catalogue, production recipes and shop stock.
#include <optional>
#include <string>

#include "foundation/data/DataType.hpp"

namespace DictTypes {

struct Equipment : DataType {
  std::optional<std::string> name;
  std::optional<std::string> pic;
  int strength_type = 0;  // 5: permanent item
  int game_level = 0;
  float influence_attack = 0;
  float influence_speed = 0;
  float influence_shoot = 0;
  float influence_health = 0;
  int place_type = 0;
  int colore_type = 0;  // 31 food, 32 medicine
  float influence_common = 0;
  int gun_type = 0;  // 0: not a weapon
  int name_text_id = 0;
  int price = 0;
  int is_premium = 0;
  int in_game = 0;
  int description_text_id = 0;
  float rate_of_fire = 0;
  static const engine::sql::Schema& Schema();
};

struct AmmoUpgrade : DataType {
  int placement = 0;
  int item_id = 0;
  int player_level = 0;
  int price = 0;
  int ammo_num = 0;
  static const engine::sql::Schema& Schema();
};

struct Recipes : DataType {
  int player_level = 0;
  int item_result = 0;
  int item_1 = 0;
  int item_1_number = 0;
  int item_2 = 0;
  int item_2_number = 0;
  int item_3 = 0;
  int item_3_number = 0;
  int item_4 = 0;
  int item_4_number = 0;
  int time = 0;  // seconds of production
  int building = 0;
  std::optional<std::string> comment;
  static const engine::sql::Schema& Schema();
};

struct Shop : DataType {
  std::optional<std::string> items;  // JSON container of Equipment ids
  int player_level = 0;
  int location = 0;
  static const engine::sql::Schema& Schema();
};

}  // namespace DictTypes
