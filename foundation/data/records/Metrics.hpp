#pragma once
// Rows of the player's progress, the only state kept between runs. Times are Unix seconds (UTC),
// held in 64 bits so that they stay right after 2038.
#include <cstdint>
#include <optional>
#include <string>

#include "foundation/data/DataType.hpp"

namespace MetricsTypes {

// Same id as the static building.
struct Buildings : DataType {
  int is_built = 0;
  int is_production_unlocked = 0;
  static const engine::sql::Schema& Schema();
};

// Keyed by the friendly character's kind id.
struct CharactersPermanentHP : DataType {
  int hp = 0;
  static const engine::sql::Schema& Schema();
};

// Keyed by the chest's character id.
struct ChestsOpenTime : DataType {
  std::int64_t open_time = 0;
  int item_id = 0;
  static const engine::sql::Schema& Schema();
};

// Kept for the group's layout; nothing reads or writes it.
struct Equipment : DataType {
  int place = 0;
  int number = 0;
  static const engine::sql::Schema& Schema();
};

// Objects keyed by text; a bridge keeps its two spent amounts in open_time and item_id.
struct GenericChestsOpenTime : DataType {
  std::int64_t open_time = 0;
  int item_id = 0;
  std::optional<std::string> chest_id;
  static const engine::sql::Schema& Schema();
};

struct Inventory : DataType {
  int item_id = 0;                   // 0: money
  std::optional<std::string> count;  // whole part: pieces; fraction x 100: durability percent
  int placement = 0;
  static const engine::sql::Schema& Schema();
};

struct SceneOpeningNumber : DataType {
  std::optional<std::string> scene_name;  // or "first_run" for a marker row
  int openings = 0;
  std::int64_t date = 0;
  static const engine::sql::Schema& Schema();
};

struct Targets : DataType {
  int target_dict_id = 0;
  int completed = 0;
  std::optional<std::string> enemies_id;      // JSON list
  std::optional<std::string> enemies_number;  // JSON list, one count per enemies_id entry
  int enemies_total = 0;
  int item_id = 0;
  int item_number = 0;
  std::optional<std::string> sender;
  int got_prize = 0;
  static const engine::sql::Schema& Schema();
};

struct Production : DataType {
  int recipe_id = 0;
  int item_id = 0;
  int building_id = 0;
  std::int64_t date_start = 0;
  std::int64_t date_end = 0;
  static const engine::sql::Schema& Schema();
};

struct Popups : DataType {
  int popup_dict_id = 0;
  int count = 0;
  static const engine::sql::Schema& Schema();
};

struct SpecialOfferLog : DataType {
  int window_id = 0;
  std::int64_t date = 0;
  int is_finished = 0;
  static const engine::sql::Schema& Schema();
};

struct EquipmentUnlock : DataType {
  int item_id = 0;
  int param1_level = 0;  // clip-size upgrades
  int param2_level = 0;  // total-ammunition upgrades
  static const engine::sql::Schema& Schema();
};

// Keyed by the static reward id of the slot.
struct DailyRewards : DataType {
  std::int64_t date = 0;
  int number = 0;  // 1 to 3 within its day
  int status = 0;  // 1: taken
  static const engine::sql::Schema& Schema();
};

}  // namespace MetricsTypes
