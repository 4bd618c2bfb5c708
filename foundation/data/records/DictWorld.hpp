/*
 * Defines the rows that tie scenes to the progress of the story. An OnLevelManifest row names a
 * scene and carries its items, zones, events, routes and animals as text, next to the scenario
 * numbers it is tied to. The structs hold values only and check nothing: a minimum above its
 * maximum, or an id with no row behind it, is carried as it stands.
 */
#pragma once
// Static rows of the world: player levels, scenes and bases, chapters, and what each scene holds.
#include <cstdint>
#include <optional>
#include <string>

#include "foundation/data/DataType.hpp"

namespace DictTypes {

// With speed in tenths, 12 means 1.2. Dividing by the int 10 would give 1, so the conversion has
// to be done in floating point.
struct Levels : DataType {
  int level = 0;
  int xp = 0;
  int attack = 0;
  int speed = 0;  // tenths
  int shoot = 0;
  int health = 0;
  int food = 0;
  int min_main_scenario = 0;
  static const engine::sql::Schema& Schema();
};

struct Locations : DataType {
  std::optional<std::string> scene_name;
  std::optional<std::string> location_icon;
  std::optional<std::string> text;
  int text_id = 0;
  static const engine::sql::Schema& Schema();
};

struct StartZones : DataType {
  int main_scenario_min = 0;
  int main_scenario_max = 0;
  std::optional<std::string> StartZone;
  std::optional<std::string> Scene_name;
  int BaseId = 0;
  static const engine::sql::Schema& Schema();
};

struct Chapters_list : DataType {
  int main_scenario_id = 0;
  std::optional<std::string> next_scene_name;
  std::optional<std::string> pic;
  int chapter_id = 0;
  int chapter_text_id = 0;
  std::int64_t date = 0;  // Unix seconds; 64-bit so it survives 2038
  static const engine::sql::Schema& Schema();
};

struct OnLevelManifest : DataType {
  std::optional<std::string> scene_name;
  int main_scenario_min = 0;
  int main_scenario_max = 0;
  // May hold no value at all, like the other optional texts here, so test it before dereferencing;
  // an empty string is a separate state.
  std::optional<std::string> main_scenario_exceptions;
  std::optional<std::string> OnLevelItems;
  std::optional<std::string> OnLevelZones;
  std::optional<std::string> OnLevelEvents;
  std::optional<std::string> EnemiesRoutes;
  std::optional<std::string> FriendlyRoutes;
  std::optional<std::string> StartZone;
  std::optional<std::string> OnLevelAnimals;
  static const engine::sql::Schema& Schema();
};

struct OnLevelEvents : DataType {
  int event_type = 0;
  int waypoint_id = 0;
  std::optional<std::string> EnemiesRoutes;
  std::optional<std::string> FriendlyRoutes;
  int delay = 0;
  int max_enemies_in_zone = 0;
  int repeat = 0;
  // Text, unlike the int ids just below, so it has to be parsed before it can be matched with a
  // number.
  std::optional<std::string> targets_id;
  int item_id = 0;
  int building_id = 0;
  std::optional<std::string> location_name;
  std::optional<std::string> prefab_name;
  static const engine::sql::Schema& Schema();
};

struct OnLevelZone : DataType {
  int zone_type = 0;
  int popups_id = 0;
  int PersonOrBuilding_id = 0;
  int is_repeat = 0;
  std::optional<std::string> collider_id;
  // Text here, while Popups::target_id is an int; the two need a conversion before they can be
  // compared.
  std::optional<std::string> target_id;
  std::optional<std::string> comment;
  int item_id = 0;
  std::optional<std::string> icon;
  std::optional<std::string> location_name;
  static const engine::sql::Schema& Schema();
};

}  // namespace DictTypes
