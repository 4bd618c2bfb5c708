/*
 * Supplies SQL text only: nothing here opens a database or runs a statement. The text suits a
 * helper that executes several statements at once on the writable dictionary copy before the
 * stores open, such as the boot step of the level test world. The rows link by id, routes naming
 * enemy or friendly types and types naming characters, so renumbering a row means changing the
 * lists that mention it.
 */
#pragma once
// Static rows the level start tests add to the sample data: character types (armed, unarmed,
// friendly, animals), their models, routes of each kind, and a helper that replaces the
// manifest.
#include <string>

namespace levelstart_test {

// Several rows are deliberate edge cases. Route 54 puts type 999, which is not added here, between
// two of type 50; route 55 lists type 53 (empty character list) and 54 (character 31, 'ghost')
// ahead of 50; route 53 starts at zone 99, while the default scene's waypoints are 5 and 6.
inline const char* kTestRows = R"SQL(
INSERT INTO Characters (id, pic, name, characters_text_id) VALUES (30, 'wolf', 'Wolf', 3), (31, 'ghost', 'Ghost', 4);
INSERT INTO EnemiesTypes (id, name, hp, speed, attack, animation_type, hat_id, body_armor_id, weapons_id, pack_id,
    mask_id, character_id, loot_drop, max_money, icon, add_xp, name_text_id, loot_drop_count) VALUES
  (50, 'Armed', 100, 4, 10, 'human', '[75]', '[0]', '[9]', '[0]', '[79]', '[2]', '[21, 22, 80]', 50, 'enemy', 25, 1, 0),
  (51, 'Unarmed', 40, 2, 5, 'human', '[]', '[0]', '[0]', '[]', '[0]', '[2]', '[21, 22]', 3, 'enemy', 5, 1, 5),
  (52, 'Friend', 80, 3, 6, 'human', '[0]', '[0]', '[1]', '[0]', '[0]', '[1]', '[]', 10, 'friend', 0, 1, 0),
  (53, 'Modelless', 10, 1, 1, 'human', '[0]', '[0]', '[0]', '[0]', '[0]', '[]', '[]', 10, 'enemy', 0, 1, 0),
  (54, 'Unknown model', 10, 1, 1, 'human', '[0]', '[0]', '[0]', '[0]', '[0]', '[31]', '[]', 10, 'enemy', 0, 1, 0),
  (60, 'Wolf', 30, 6, 8, 'animal', '[0]', '[0]', '[0]', '[0]', '[0]', '[30]', '[21, 80]', 0, 'wolf', 10, 1, 0),
  (61, 'Nothing', 30, 6, 8, 'animal', '[0]', '[0]', '[0]', '[0]', '[0]', '0', '[]', 0, 'wolf', 10, 1, 0);
INSERT INTO EnemiesRoutes (id, enemy_type, start_zone, finish_zone, finish_zone_type, delay, generation_type,
    speed, attack_type, patrol_circle) VALUES
  (50, '[50, 50]', 5, 6, 1, 0, 2, 3, 1, '0'),
  (51, '[50, 51, 50]', 5, 6, 1, 4, 2, 3, 2, 'Circle1'),
  (52, '[50]', 5, 6, 1, 0, 1, 3, 0, '0'),
  (53, '[50, 50]', 99, 6, 1, 0, 2, 3, 0, '0'),
  (54, '[50, 999, 50]', 5, 6, 1, 0, 2, 3, 0, '0'),
  (55, '[53, 54, 50]', 5, 6, 1, 0, 2, 3, 4, 'Circle2'),
  (56, '[50]', 5, 6, 1, 0, 3, 1, 0, '0');
INSERT INTO FriendlyRoutes (id, friendly_type, start_zone, finish_zone, finish_zone_type, delay, generation_type,
    speed, is_waiting, next_main_scenario, next_extra_scenario, animation, is_center, attack_type) VALUES
  (50, '[52]', 5, 6, 1, 0, 2, 2, 1, 0, 0, 'Sad Idle', 1, 0);
)SQL";

// Replaces the manifest with one row for `scene` (every step).
inline std::string Manifest(const std::string& scene, const std::string& items, const std::string& zones,
                            const std::string& enemies, const std::string& friendly, const std::string& animals) {
  // Arguments are pasted between single quotes unescaped, so a quote inside one must already be
  // doubled. Deleting first leaves id 1 free on repeated runs.
  return "DELETE FROM OnLevelManifest; INSERT INTO OnLevelManifest (id, scene_name, main_scenario_min, "
         "main_scenario_max, main_scenario_exceptions, OnLevelItems, OnLevelZones, OnLevelEvents, EnemiesRoutes, "
         "FriendlyRoutes, StartZone, OnLevelAnimals) VALUES (1, '" +
         scene + "', 0, 100, '0', '" + items + "', '" + zones + "', '0', '" + enemies + "', '" + friendly + "', '', '" +
         animals + "');";
}

}  // namespace levelstart_test
