#pragma once
// Static rows of the base and its screens: buildings, daily rewards, special offers, loading-screen texts.
#include <optional>
#include <string>

#include "foundation/data/DataType.hpp"

namespace DictTypes {

struct Buildings : DataType {
  std::optional<std::string> scene_name;
  std::optional<std::string> prefab_is_build;
  std::optional<std::string> prefab_is_crashed;
  std::optional<std::string> name;
  int name_text_id = 0;  // also the building-type key of its window
  std::optional<std::string> icon;
  std::optional<std::string> ItemsToBuild;
  std::optional<std::string> recipes;
  int waypoint_id = 0;
  int min_main_scenario = 0;
  static const engine::sql::Schema& Schema();
};

struct DailyRewards : DataType {
  int reward_type = 0;  // 1 item, 2 money, 3 experience
  int reward_number = 0;
  int item_id = 0;
  static const engine::sql::Schema& Schema();
};

struct Special_offers : DataType {
  int type = 0;
  std::optional<std::string> items;  // JSON container of Equipment ids
  std::optional<std::string> old_price;
  std::optional<std::string> new_price;
  std::optional<std::string> scene_name;
  int transfer_number = 0;
  std::optional<std::string> prefab_name;
  static const engine::sql::Schema& Schema();
};

struct LoaderMain : DataType {
  std::optional<std::string> pic;
  std::optional<std::string> text;
  int text_id = 0;
  static const engine::sql::Schema& Schema();
};

struct LoaderMini : DataType {
  std::optional<std::string> name;
  int text_id = 0;
  static const engine::sql::Schema& Schema();
};

}  // namespace DictTypes
