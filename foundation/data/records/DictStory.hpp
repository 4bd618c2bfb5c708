#pragma once
// Static rows of the story: the steps of both story tracks, the tasks and the story popups.
#include <optional>
#include <string>

#include "foundation/data/DataType.hpp"

namespace DictTypes {

struct MainScenario : DataType {
  int targets_id = 0;
  int popups_id = 0;
  int friendly_routes_id = 0;
  int enemys_routes_id = 0;
  static const engine::sql::Schema& Schema();
};

// Same columns as the main track.
struct ExtraScenario : DataType {
  int targets_id = 0;
  int popups_id = 0;
  int friendly_routes_id = 0;
  int enemys_routes_id = 0;
  static const engine::sql::Schema& Schema();
};

struct Targets : DataType {
  int target_type = 0;
  int finish_zone = 0;
  int finish_zone_type = 0;
  int next_main_scenario = 0;
  int next_extra_scenario = 0;
  std::optional<std::string> target_text;
  int target_text_id = 0;
  std::optional<std::string> target_icon;
  std::optional<std::string> scene_name;
  int is_main = 0;
  int is_dangerous = 0;
  std::optional<std::string> enemy_type;
  int enemy_number = 0;
  int item_id = 0;
  int item_number = 0;
  std::optional<std::string> location_name;
  int owner_id = 0;
  std::optional<std::string> target_complite_text;
  int target_complite_text_id = 0;
  std::optional<std::string> prize_id;  // JSON list of [value, type]
  static const engine::sql::Schema& Schema();
};

struct Popups : DataType {
  std::optional<std::string> main_text;
  std::optional<std::string> icon;
  int target_id = 0;
  int next_main_scenario = 0;
  int next_extra_scenario = 0;
  int main_text_id = 0;
  static const engine::sql::Schema& Schema();
};

}  // namespace DictTypes
