-- Static game data of the sample content: the smallest world that plays a base and one raid.
-- Built into dictionary.db at build time; the game only reads it.
-- Text columns holding lists are JSON; "0" marks an empty list where the readers allow it.

BEGIN;

CREATE TABLE _db_info ( name TEXT, number INTEGER, text TEXT );
INSERT INTO _db_info (name, number, text) VALUES ('db_version', 1, NULL);

CREATE TABLE Levels (
  id integer primary key, level integer, xp integer, attack integer,
  speed integer, shoot integer, health integer, food integer,
  min_main_scenario integer
);

CREATE TABLE Locations (
  id integer primary key, scene_name varchar(140), location_icon varchar(140), text varchar(140),
  text_id integer
);

CREATE TABLE StartZones (
  id integer primary key, main_scenario_min integer, main_scenario_max integer, StartZone varchar(140),
  Scene_name varchar(140), BaseId integer
);

CREATE TABLE Chapters_list (
  id integer primary key, main_scenario_id integer, next_scene_name varchar(140), pic varchar(140),
  chapter_id integer, chapter_text_id integer, date bigint
);

CREATE TABLE OnLevelManifest (
  id integer primary key, scene_name varchar(140), main_scenario_min integer, main_scenario_max integer,
  main_scenario_exceptions varchar(140), OnLevelItems varchar(140), OnLevelZones varchar(140), OnLevelEvents varchar(140),
  EnemiesRoutes varchar(140), FriendlyRoutes varchar(140), StartZone varchar(140), OnLevelAnimals varchar(140)
);

CREATE TABLE OnLevelEvents (
  id integer primary key, event_type integer, waypoint_id integer, EnemiesRoutes varchar(140),
  FriendlyRoutes varchar(140), delay integer, max_enemies_in_zone integer, repeat integer,
  targets_id varchar(140), item_id integer, building_id integer, location_name varchar(140),
  prefab_name varchar(140)
);

CREATE TABLE OnLevelZone (
  id integer primary key, zone_type integer, popups_id integer, PersonOrBuilding_id integer,
  is_repeat integer, collider_id varchar(140), target_id varchar(140), comment varchar(140),
  item_id integer, icon varchar(140), location_name varchar(140)
);

CREATE TABLE EnemiesRoutes (
  id integer primary key, enemy_type varchar(140), start_zone integer, finish_zone integer,
  finish_zone_type integer, delay integer, generation_type integer, speed float,
  attack_type integer, patrol_circle varchar(140)
);

CREATE TABLE FriendlyRoutes (
  id integer primary key, friendly_type varchar(140), start_zone integer, finish_zone integer,
  finish_zone_type integer, delay integer, generation_type integer, speed float,
  is_waiting integer, next_main_scenario integer, next_extra_scenario integer, animation varchar(140),
  is_center integer, attack_type integer
);

CREATE TABLE EnemiesTypes (
  id integer primary key, name varchar(140), hp integer, speed integer,
  attack integer, animation_type varchar(140), hat_id varchar(140), body_armor_id varchar(140),
  weapons_id varchar(140), pack_id varchar(140), mask_id varchar(140), character_id varchar(140),
  loot_drop varchar(140), max_money integer, icon varchar(140), add_xp integer,
  name_text_id integer, loot_drop_count integer
);

CREATE TABLE Characters (
  id integer primary key, pic varchar(140), name varchar(140), characters_text_id integer
);

CREATE TABLE MainScenario (
  id integer primary key, targets_id integer, popups_id integer, friendly_routes_id integer,
  enemys_routes_id integer
);

CREATE TABLE ExtraScenario (
  id integer primary key, targets_id integer, popups_id integer, friendly_routes_id integer,
  enemys_routes_id integer
);

CREATE TABLE Targets (
  id integer primary key, target_type integer, finish_zone integer, finish_zone_type integer,
  next_main_scenario integer, next_extra_scenario integer, target_text varchar(140), target_text_id integer,
  target_icon varchar(140), scene_name varchar(140), is_main integer, is_dangerous integer,
  enemy_type varchar(140), enemy_number integer, item_id integer, item_number integer,
  location_name varchar(140), owner_id integer, target_complite_text varchar(140), target_complite_text_id integer,
  prize_id varchar(140)
);

CREATE TABLE Popups (
  id integer primary key, main_text varchar(140), icon varchar(140), target_id integer,
  next_main_scenario integer, next_extra_scenario integer, main_text_id integer
);

CREATE TABLE Equipment (
  id integer primary key, name varchar(140), pic varchar(140), strength_type integer,
  game_level integer, influence_attack float, influence_speed float, influence_shoot float,
  influence_health float, place_type integer, colore_type integer, influence_common float,
  gun_type integer, name_text_id integer, price integer, is_premium integer,
  in_game integer, description_text_id integer, rate_of_fire float
);

CREATE TABLE AmmoUpgrade (
  id integer primary key, placement integer, item_id integer, player_level integer,
  price integer, ammo_num integer
);

CREATE TABLE Recipes (
  id integer primary key, player_level integer, item_result integer, item_1 integer,
  item_1_number integer, item_2 integer, item_2_number integer, item_3 integer,
  item_3_number integer, item_4 integer, item_4_number integer, time integer,
  building integer, comment varchar(140)
);

CREATE TABLE Shop (
  id integer primary key, items varchar(140), player_level integer, location integer
);

CREATE TABLE Buildings (
  id integer primary key, scene_name varchar(140), prefab_is_build varchar(140), prefab_is_crashed varchar(140),
  name varchar(140), name_text_id integer, icon varchar(140), ItemsToBuild varchar(140),
  recipes varchar(140), waypoint_id integer, min_main_scenario integer
);

CREATE TABLE DailyRewards (
  id integer primary key, reward_type integer, reward_number integer, item_id integer
);

CREATE TABLE Special_offers (
  id integer primary key, type integer, items varchar(140), old_price varchar(140),
  new_price varchar(140), scene_name varchar(140), transfer_number integer, prefab_name varchar(140)
);

CREATE TABLE LoaderMain (
  id integer primary key, pic varchar(140), text varchar(140), text_id integer
);

CREATE TABLE LoaderMini (
  id integer primary key, name varchar(140), text_id integer
);

-- Player levels: id equals level, no gaps; level 3 opens once the story is past step 1.
INSERT INTO Levels (id, level, xp, attack, speed, shoot, health, food, min_main_scenario) VALUES
  (1, 1, 100, 10, 50, 10, 100, 100, 0),
  (2, 2, 250, 12, 52, 12, 110, 105, 0),
  (3, 3, 500, 14, 54, 14, 120, 110, 1);

INSERT INTO Locations (id, scene_name, location_icon, text, text_id) VALUES
  (1, 'Base', '', 'Base', 1),
  (2, 'Location1', 'forest', 'Forest', 2),
  (3, 'Street', 'street', 'Street', 3);

INSERT INTO StartZones (id, main_scenario_min, main_scenario_max, StartZone, Scene_name, BaseId) VALUES
  (1, 0, 100, 'BaseSpawn', 'Base', 1);

-- The deadline lies past 2038 on purpose: dates are 64-bit.
INSERT INTO Chapters_list (id, main_scenario_id, next_scene_name, pic, chapter_id, chapter_text_id, date) VALUES
  (1, 1, 'Location1', 'chapter1', 1, 1, 4102444800),
  (2, 1, 'Street', 'chapter2', 2, 2, 1801440000);

INSERT INTO OnLevelManifest (id, scene_name, main_scenario_min, main_scenario_max, main_scenario_exceptions,
    OnLevelItems, OnLevelZones, OnLevelEvents, EnemiesRoutes, FriendlyRoutes, StartZone, OnLevelAnimals) VALUES
  (1, 'Base', 0, 100, '0', '0', '[1, 2, 3]', '0', '0', '0', 'BaseSpawn', '0'),
  (2, 'Location1', 0, 100, '0', '[[16, 1], [92, 1], [83, 3]]', '[4]', '[1]', '[1]', '0', 'ForestSpawn', '0'),
  (3, 'Location1', 0, 100, '0', '0', '0', '0', '[2]', '0', 'ForestSpawn', '[[2, 1, "PatrolCircle1"]]'),
  (4, 'Base', 0, 100, '0', '0', '0', '0', '0', '[1]', 'BaseSpawn', '0');

INSERT INTO OnLevelEvents (id, event_type, waypoint_id, EnemiesRoutes, FriendlyRoutes, delay, max_enemies_in_zone,
    repeat, targets_id, item_id, building_id, location_name, prefab_name) VALUES
  (1, 0, 5, '[1]', '0', 30, 2, 1, '0', 0, 0, 'Location1', '');

-- 1 workshop and 2 shop (building zones), 3 the trader (character zone; its popup 28 is one after
-- which the game asks for a rating), 4 the forest gate.
INSERT INTO OnLevelZone (id, zone_type, popups_id, PersonOrBuilding_id, is_repeat, collider_id, target_id,
    comment, item_id, icon, location_name) VALUES
  (1, 1, 13, 2, 0, '', '0', 'Workshop', 0, '', 'Base'),
  (2, 1, 0, 6, 0, '', '0', 'Shop', 0, '', 'Base'),
  (3, 2, 28, 0, 0, '', '[16]', 'Trader', 0, 'trader', 'Base'),
  (4, 3, 0, 0, 0, 'GateBlocker', '[1]', 'Forest gate', 92, '', 'Location1');

-- Route 1's two bandits set out 8 s and 16 s into the scene, one at a time; route 2's sleeper
-- lies down at Waypoint3 20 s in, after them, so the first object named "bandit" is always the
-- first of route 1 still in the scene.
INSERT INTO EnemiesRoutes (id, enemy_type, start_zone, finish_zone, finish_zone_type, delay, generation_type,
    speed, attack_type, patrol_circle) VALUES
  (1, '[1, 1]', 5, 6, 1, 8, 2, 3.5, 1, '0'),
  (2, '[1]', 3, 3, 1, 20, 3, 3, 1, '0');

-- The trader keeps its place at the base.
INSERT INTO FriendlyRoutes (id, friendly_type, start_zone, finish_zone, finish_zone_type, delay, generation_type,
    speed, is_waiting, next_main_scenario, next_extra_scenario, animation, is_center, attack_type) VALUES
  (1, '[3]', 13, 13, 1, 0, 2, 2, 0, 0, 0, 'Sad Idle', 1, 0);

INSERT INTO EnemiesTypes (id, name, hp, speed, attack, animation_type, hat_id, body_armor_id, weapons_id, pack_id,
    mask_id, character_id, loot_drop, max_money, icon, add_xp, name_text_id, loot_drop_count) VALUES
  (1, 'Bandit', 60, 4, 4, 'human', '[0, 75]', '[0]', '[1, 9]', '[0]', '[0, 79]', '[2]', '[21, 22, 80]', 50,
   'enemy', 25, 1, 0),
  (2, 'Cock', 20, 3, 0, 'animal', '[0]', '[0]', '[0]', '[0]', '[0]', '[3]', '[21]', 0, 'cock', 5, 2, 0),
  (3, 'Trader', 100, 3, 5, 'human', '[0]', '[0]', '[0]', '[0]', '[0]', '[1]', '[]', 0, 'trader', 0, 3, 0);

INSERT INTO Characters (id, pic, name, characters_text_id) VALUES
  (1, 'trader', 'Trader', 1),
  (2, 'bandit', 'Bandit', 2),
  (3, 'cock', 'Cock', 3);

-- Main story: reach the forest, then clear it of bandits. Reaching the forest also opens the extra story.
INSERT INTO MainScenario (id, targets_id, popups_id, friendly_routes_id, enemys_routes_id) VALUES
  (1, 1, 1, 0, 0),
  (2, 2, 0, 0, 1);

INSERT INTO ExtraScenario (id, targets_id, popups_id, friendly_routes_id, enemys_routes_id) VALUES
  (1, 3, 0, 0, 0);

-- Target 16 is the task the task-window tutorial is bound to: hand the radio (item 92) to the trader.
INSERT INTO Targets (id, target_type, finish_zone, finish_zone_type, next_main_scenario, next_extra_scenario,
    target_text, target_text_id, target_icon, scene_name, is_main, is_dangerous, enemy_type, enemy_number,
    item_id, item_number, location_name, owner_id, target_complite_text, target_complite_text_id, prize_id) VALUES
  (1, 1, 3, 0, 2, 1, 'Reach the forest', 1, 'reach', 'Location1', 1, 0, '0', 0, 0, 0, 'Location1', 0, '', 1,
   '[[100, 2]]'),
  (2, 2, 0, 0, 0, 0, 'Kill the bandits', 2, 'bandit', 'Location1', 1, 2, '[1]', 3, 0, 0, 'Location1', 0, '', 2,
   '[[92, 1], [50, 3]]'),
  (3, 41, 0, 0, 0, 0, 'Earn money', 3, 'money', 'Base', 0, 0, '0', 0, 0, 500, 'Base', 0, '', 3, NULL),
  (16, 33, 3, 0, 0, 0, 'Bring the radio', 16, 'trader', 'Base', 0, 1, '0', 0, 92, 1, 'Base', 1, '', 16,
   '[[16, 1], [200, 2]]');

-- 1 opens the story; 13, 16, 17 the production tutorial; 24 to 26 the research tutorial;
-- 27 and 28 the task-window tutorial.
INSERT INTO Popups (id, main_text, icon, target_id, next_main_scenario, next_extra_scenario, main_text_id) VALUES
  (1, 'Welcome', 'trader', 1, 0, 0, 1),
  (13, 'Workshop', 'trader', 0, 0, 0, 13),
  (16, 'Production started', 'trader', 0, 0, 0, 16),
  (17, 'Production ready', 'trader', 0, 0, 0, 17),
  (24, 'Research available', 'trader', 0, 0, 0, 24),
  (25, 'Research a weapon', 'trader', 0, 0, 0, 25),
  (26, 'Weapon researched', 'trader', 0, 0, 0, 26),
  (27, 'Hand the item over', 'trader', 16, 0, 0, 27),
  (28, 'Take your prize', 'trader', 16, 0, 0, 28);

-- Weapons: gun_type 1 knife, 2 axe, 3 pistol, 4 rifle, 6 grenade, 7 shotgun; influence_common is the clip.
-- colore_type 31 food and 32 medicine restore influence_common points. 16 revives a fallen friend;
-- 92 is the tutorial's hand-over item, 188 the research tutorial's weapon; 84 is permanent.
INSERT INTO Equipment (id, name, pic, strength_type, game_level, influence_attack, influence_speed,
    influence_shoot, influence_health, place_type, colore_type, influence_common, gun_type, name_text_id, price,
    is_premium, in_game, description_text_id, rate_of_fire) VALUES
  (1, 'Knife', 'Knife', 0, 1, 1.2, 1, 1, 1, 11, 1, 0, 1, 1, 15, 0, 1, 1, 0.6),
  (9, 'Pistol', 'Pistol', 0, 1, 1, 1, 1.2, 1, 10, 2, 8, 3, 9, 60, 0, 1, 9, 0.4),
  (16, 'First aid kit', 'Medkit', 0, 1, 1, 1, 1, 1, 0, 32, 50, 0, 16, 40, 0, 1, 16, 0),
  (19, 'Hunting rifle', 'Rifle', 0, 2, 1, 1, 1.5, 1, 9, 4, 5, 4, 19, 150, 0, 1, 19, 1.2),
  (21, 'Canned meat', 'CannedMeat', 0, 1, 1, 1, 1, 1, 0, 31, 30, 0, 21, 8, 0, 1, 21, 0),
  (22, 'Bandage', 'Bandage', 0, 1, 1, 1, 1, 1, 0, 32, 15, 0, 22, 6, 0, 1, 22, 0),
  (30, 'Grenade', 'Grenade', 0, 2, 1, 1, 1, 1, 12, 1, 1, 6, 30, 40, 0, 1, 30, 1.5),
  (45, 'Axe', 'Axe', 0, 1, 1.5, 1, 1, 1, 11, 2, 0, 2, 45, 30, 0, 1, 45, 0.9),
  (75, 'Cap', 'Cap', 0, 1, 1, 1, 1, 1.05, 1, 1, 0, 0, 75, 10, 0, 1, 75, 0),
  (76, 'Small backpack', 'BackPack 4_1', 0, 1, 1, 1, 1, 1, 5, 2, 4, 0, 76, 25, 0, 1, 76, 0),
  (77, 'Padded jacket', 'Jacket', 0, 1, 1, 1, 1, 1.1, 2, 1, 0, 0, 77, 30, 0, 1, 77, 0),
  (78, 'Army boots', 'Boots', 0, 1, 1, 1.1, 1, 1, 4, 1, 0, 0, 78, 20, 0, 1, 78, 0),
  (79, 'Gas mask', 'GasMask', 0, 1, 1, 1, 1, 1, 3, 2, 0, 0, 79, 35, 0, 1, 79, 0),
  (80, 'Water bottle', 'Water', 0, 1, 1, 1, 1, 1, 0, 31, 10, 0, 80, 4, 0, 1, 80, 0),
  (81, 'Bread', 'Bread', 0, 1, 1, 1, 1, 1, 0, 31, 20, 0, 81, 5, 0, 1, 81, 0),
  (82, 'Painkillers', 'Pills', 0, 1, 1, 1, 1, 1, 0, 32, 10, 0, 82, 7, 0, 1, 82, 0),
  (83, 'Planks', 'Planks', 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 83, 3, 0, 1, 83, 0),
  (84, 'Old map', 'Map', 5, 1, 1, 1, 1, 1, 0, 4, 0, 0, 84, 0, 0, 1, 84, 0),
  (92, 'Radio set', 'Radio', 0, 1, 1, 1, 1, 1, 0, 4, 0, 0, 92, 20, 0, 1, 92, 0),
  (188, 'Sawn-off shotgun', 'Shotgun', 0, 2, 1, 1, 1.3, 1, 10, 4, 2, 7, 188, 200, 0, 1, 188, 1.0),
  (189, 'Kevlar vest', 'KevlarVest', 0, 3, 1, 1, 1, 1.3, 2, 4, 0, 0, 189, 50, 1, 1, 189, 0);

-- Plain salvage filling the ids 1 to 79 that a random find draws from: backpack only, no
-- influence, the template's own frame.
INSERT INTO Equipment (id, name, pic, strength_type, game_level, influence_attack, influence_speed,
    influence_shoot, influence_health, place_type, colore_type, influence_common, gun_type, name_text_id, price,
    is_premium, in_game, description_text_id, rate_of_fire) VALUES
  (2, 'Scrap metal', 'Scrap', 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 2, 2, 0, 1, 2, 0),
  (3, 'Nails', 'Scrap', 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 3, 2, 0, 1, 3, 0),
  (4, 'Rope', 'Scrap', 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 4, 2, 0, 1, 4, 0),
  (5, 'Duct tape', 'Scrap', 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 5, 2, 0, 1, 5, 0),
  (6, 'Batteries', 'Scrap', 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 6, 2, 0, 1, 6, 0),
  (7, 'Wire', 'Scrap', 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 7, 2, 0, 1, 7, 0),
  (8, 'Glass jar', 'Scrap', 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 8, 2, 0, 1, 8, 0),
  (10, 'Cloth', 'Scrap', 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 10, 2, 0, 1, 10, 0),
  (11, 'Bolts', 'Scrap', 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 11, 2, 0, 1, 11, 0),
  (12, 'Spring', 'Scrap', 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 12, 2, 0, 1, 12, 0),
  (13, 'Pipe', 'Scrap', 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 13, 2, 0, 1, 13, 0),
  (14, 'Rubber', 'Scrap', 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 14, 2, 0, 1, 14, 0),
  (15, 'Lighter', 'Scrap', 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 15, 2, 0, 1, 15, 0),
  (17, 'Candle', 'Scrap', 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 17, 2, 0, 1, 17, 0),
  (18, 'Matches', 'Scrap', 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 18, 2, 0, 1, 18, 0),
  (20, 'Gears', 'Scrap', 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 20, 2, 0, 1, 20, 0),
  (23, 'Tin can', 'Scrap', 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 23, 2, 0, 1, 23, 0),
  (24, 'Plastic sheet', 'Scrap', 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 24, 2, 0, 1, 24, 0),
  (25, 'Fuse', 'Scrap', 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 25, 2, 0, 1, 25, 0),
  (26, 'Copper coil', 'Scrap', 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 26, 2, 0, 1, 26, 0),
  (27, 'Scrap metal (2)', 'Scrap', 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 27, 2, 0, 1, 27, 0),
  (28, 'Nails (2)', 'Scrap', 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 28, 2, 0, 1, 28, 0),
  (29, 'Rope (2)', 'Scrap', 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 29, 2, 0, 1, 29, 0),
  (31, 'Duct tape (2)', 'Scrap', 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 31, 2, 0, 1, 31, 0),
  (32, 'Batteries (2)', 'Scrap', 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 32, 2, 0, 1, 32, 0),
  (33, 'Wire (2)', 'Scrap', 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 33, 2, 0, 1, 33, 0),
  (34, 'Glass jar (2)', 'Scrap', 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 34, 2, 0, 1, 34, 0),
  (35, 'Cloth (2)', 'Scrap', 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 35, 2, 0, 1, 35, 0),
  (36, 'Bolts (2)', 'Scrap', 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 36, 2, 0, 1, 36, 0),
  (37, 'Spring (2)', 'Scrap', 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 37, 2, 0, 1, 37, 0),
  (38, 'Pipe (2)', 'Scrap', 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 38, 2, 0, 1, 38, 0),
  (39, 'Rubber (2)', 'Scrap', 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 39, 2, 0, 1, 39, 0),
  (40, 'Lighter (2)', 'Scrap', 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 40, 2, 0, 1, 40, 0),
  (41, 'Candle (2)', 'Scrap', 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 41, 2, 0, 1, 41, 0),
  (42, 'Matches (2)', 'Scrap', 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 42, 2, 0, 1, 42, 0),
  (43, 'Gears (2)', 'Scrap', 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 43, 2, 0, 1, 43, 0),
  (44, 'Tin can (2)', 'Scrap', 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 44, 2, 0, 1, 44, 0),
  (46, 'Plastic sheet (2)', 'Scrap', 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 46, 2, 0, 1, 46, 0),
  (47, 'Fuse (2)', 'Scrap', 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 47, 2, 0, 1, 47, 0),
  (48, 'Copper coil (2)', 'Scrap', 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 48, 2, 0, 1, 48, 0),
  (49, 'Scrap metal (3)', 'Scrap', 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 49, 2, 0, 1, 49, 0),
  (50, 'Nails (3)', 'Scrap', 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 50, 2, 0, 1, 50, 0),
  (51, 'Rope (3)', 'Scrap', 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 51, 2, 0, 1, 51, 0),
  (52, 'Duct tape (3)', 'Scrap', 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 52, 2, 0, 1, 52, 0),
  (53, 'Batteries (3)', 'Scrap', 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 53, 2, 0, 1, 53, 0),
  (54, 'Wire (3)', 'Scrap', 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 54, 2, 0, 1, 54, 0),
  (55, 'Glass jar (3)', 'Scrap', 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 55, 2, 0, 1, 55, 0),
  (56, 'Cloth (3)', 'Scrap', 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 56, 2, 0, 1, 56, 0),
  (57, 'Bolts (3)', 'Scrap', 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 57, 2, 0, 1, 57, 0),
  (58, 'Spring (3)', 'Scrap', 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 58, 2, 0, 1, 58, 0),
  (59, 'Pipe (3)', 'Scrap', 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 59, 2, 0, 1, 59, 0),
  (60, 'Rubber (3)', 'Scrap', 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 60, 2, 0, 1, 60, 0),
  (61, 'Lighter (3)', 'Scrap', 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 61, 2, 0, 1, 61, 0),
  (62, 'Candle (3)', 'Scrap', 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 62, 2, 0, 1, 62, 0),
  (63, 'Matches (3)', 'Scrap', 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 63, 2, 0, 1, 63, 0),
  (64, 'Gears (3)', 'Scrap', 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 64, 2, 0, 1, 64, 0),
  (65, 'Tin can (3)', 'Scrap', 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 65, 2, 0, 1, 65, 0),
  (66, 'Plastic sheet (3)', 'Scrap', 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 66, 2, 0, 1, 66, 0),
  (67, 'Fuse (3)', 'Scrap', 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 67, 2, 0, 1, 67, 0),
  (68, 'Copper coil (3)', 'Scrap', 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 68, 2, 0, 1, 68, 0),
  (69, 'Scrap metal (4)', 'Scrap', 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 69, 2, 0, 1, 69, 0),
  (70, 'Nails (4)', 'Scrap', 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 70, 2, 0, 1, 70, 0),
  (71, 'Rope (4)', 'Scrap', 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 71, 2, 0, 1, 71, 0),
  (72, 'Duct tape (4)', 'Scrap', 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 72, 2, 0, 1, 72, 0),
  (73, 'Batteries (4)', 'Scrap', 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 73, 2, 0, 1, 73, 0),
  (74, 'Wire (4)', 'Scrap', 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 74, 2, 0, 1, 74, 0);

-- A worn item of the "other" slots (place 7, draggable while worn) and an item of colour 3,
-- which an icon shows as food or medicine.
INSERT INTO Equipment (id, name, pic, strength_type, game_level, influence_attack, influence_speed,
    influence_shoot, influence_health, place_type, colore_type, influence_common, gun_type, name_text_id, price,
    is_premium, in_game, description_text_id, rate_of_fire) VALUES
  (195, 'Wristwatch', 'Watch', 0, 1, 1, 1.05, 1, 1, 7, 2, 0, 0, 195, 40, 0, 1, 195, 0),
  (196, 'Herbal mix', 'Herbs', 0, 1, 1, 1, 1, 1, 0, 3, 20, 0, 196, 12, 0, 1, 196, 0);

-- The research catalogue, sorted by level; ammo_num is the weapon's base total ammunition.
INSERT INTO AmmoUpgrade (id, placement, item_id, player_level, price, ammo_num) VALUES
  (1, 10, 9, 1, 100, 24),
  (2, 12, 30, 1, 50, 3),
  (3, 10, 188, 2, 100, 12),
  (4, 9, 19, 2, 300, 15);

-- building is the key of the workshop (its name_text_id).
INSERT INTO Recipes (id, player_level, item_result, item_1, item_1_number, item_2, item_2_number, item_3,
    item_3_number, item_4, item_4_number, time, building, comment) VALUES
  (1, 1, 16, 22, 2, 82, 1, 0, 0, 0, 0, 60, 2, 'First aid kit'),
  (2, 2, 21, 80, 1, 81, 1, 0, 0, 0, 0, 30, 2, 'Canned meat');

INSERT INTO Shop (id, items, player_level, location) VALUES
  (1, '[21, 22, 80, 81]', 1, 1),
  (2, '{"rifle": 19, "vest": 189}', 2, 1);

-- 1, 6 and 7 stand built on a new game; 6 is the shop.
INSERT INTO Buildings (id, scene_name, prefab_is_build, prefab_is_crashed, name, name_text_id, icon,
    ItemsToBuild, recipes, waypoint_id, min_main_scenario) VALUES
  (1, 'Base', 'House_built', 'House_ruined', 'House', 1, 'house', '0', '0', 10, 0),
  (2, 'Base', 'Workshop_built', 'Workshop_ruined', 'Workshop', 2, 'workshop', '0', '[1, 2]', 11, 0),
  (6, 'Base', 'Shop_built', 'Shop_ruined', 'Shop', 6, 'shop', '0', '0', 12, 0);

-- Three slots a day: 1 item, 2 money, 3 experience.
INSERT INTO DailyRewards (id, reward_type, reward_number, item_id) VALUES
  (1, 1, 2, 21),
  (2, 2, 100, 0),
  (3, 3, 50, 0),
  (4, 1, 1, 16),
  (5, 2, 200, 0),
  (6, 3, 100, 0);

INSERT INTO Special_offers (id, type, items, old_price, new_price, scene_name, transfer_number, prefab_name) VALUES
  (1, 1, '[16, 19, 189]', '4.99', '1.99', 'Base', 4, 'SpecialOffer1');

-- One row per loading screen; screen 1's caption carries the incident date.
INSERT INTO LoaderMain (id, pic, text, text_id) VALUES
  (1, 'loading1', 'D M Y', 1),
  (2, 'loading2', '', 2),
  (3, 'loading3', '', 3);

INSERT INTO LoaderMini (id, name, text_id) VALUES
  (1, 'tip_food', 1),
  (2, 'tip_backpack', 2),
  (3, 'tip_weapons', 3),
  (4, 'tip_base', 4);

COMMIT;

-- The story's sample rows: a target of every other kind (4 to 11), the hunter's zone in the forest
-- (zone 5, its chain 7 then 8, greeted by popup 2), his level events (2: kind 33 opens the stash
-- while target 7 is open; 3: kind 31 opens the radio cache for target 8 when the radio is held,
-- else raises his zone), and his friendly route 5 that opens extra step 2 at its end.
INSERT INTO Targets (id, target_type, finish_zone, finish_zone_type, next_main_scenario, next_extra_scenario,
    target_text, target_text_id, target_icon, scene_name, is_main, is_dangerous, enemy_type, enemy_number,
    item_id, item_number, location_name, owner_id, target_complite_text, target_complite_text_id, prize_id) VALUES
  (4, 11, 6, 0, 0, 0, 'Scout the clearing', 4, 'pin2', 'Location1', 0, 0, '0', 0, 0, 0, 'Location1', 0, '', 4, NULL),
  (5, 12, 7, 0, 0, 0, 'Meet the hunter', 5, 'hunter', 'Location1', 0, 1, '0', 0, 0, 0, 'Location1', 0, '', 5, NULL),
  (6, 6, 0, 0, 0, 0, 'Restore the house', 6, 'house', 'Base', 0, 0, '0', 0, 1, 100, 'Base', 0, '', 6, NULL),
  (7, 31, 0, 0, 0, 0, 'Find canned meat', 7, 'CannedMeat', 'Location1', 0, 0, '0', 0, 21, 2, 'Location1', 1, '', 7,
   '[[50, 2]]'),
  (8, 32, 5, 0, 0, 0, 'Bring the radio to the hunter', 8, 'Radio', 'Location1', 0, 0, '0', 0, 92, 1, 'Location1', 0,
   '', 8, '[[22, 1], [30, 3]]'),
  (9, 34, 0, 0, 0, 0, 'Bring canned meat to the workshop', 9, 'CannedMeat', 'Base', 0, 0, '0', 0, 21, 1, 'Base', 2,
   '', 9, NULL),
  (10, 42, 0, 0, 0, 0, 'Reach the next level', 10, 'level', 'Base', 0, 0, '0', 0, 0, 100, 'Base', 0, '', 10, NULL),
  (11, 51, 0, 0, 0, 0, 'Cut three trees', 11, 'Axe', 'Location1', 0, 0, '0', 0, 0, 3, 'Location1', 0, '', 11, NULL);

INSERT INTO Popups (id, main_text, icon, target_id, next_main_scenario, next_extra_scenario, main_text_id) VALUES
  (2, 'The hunter', 'hunter', 7, 0, 0, 2);

INSERT INTO OnLevelZone (id, zone_type, popups_id, PersonOrBuilding_id, is_repeat, collider_id, target_id,
    comment, item_id, icon, location_name) VALUES
  (5, 2, 2, 0, 0, '', '[7, 8]', 'Hunter', 0, 'hunter', 'Location1');

INSERT INTO OnLevelEvents (id, event_type, waypoint_id, EnemiesRoutes, FriendlyRoutes, delay, max_enemies_in_zone,
    repeat, targets_id, item_id, building_id, location_name, prefab_name) VALUES
  (2, 33, 7, '0', '0', 0, 0, 0, '[7]', 0, 0, 'Location1', 'HunterStash'),
  (3, 31, 7, '0', '0', 0, 0, 0, '[8]', 92, 0, 'Location1', 'RadioCache');

INSERT INTO OnLevelManifest (id, scene_name, main_scenario_min, main_scenario_max, main_scenario_exceptions,
    OnLevelItems, OnLevelZones, OnLevelEvents, EnemiesRoutes, FriendlyRoutes, StartZone, OnLevelAnimals) VALUES
  (10, 'Location1', 1, 100, '0', '0', '[5]', '0', '0', '0', 'ForestSpawn', '0');

INSERT INTO FriendlyRoutes (id, friendly_type, start_zone, finish_zone, finish_zone_type, delay, generation_type,
    speed, is_waiting, next_main_scenario, next_extra_scenario, animation, is_center, attack_type) VALUES
  (5, '[1]', 7, 3, 1, 0, 2, 2.0, 1, 0, 2, '0', 0, 0);

INSERT INTO ExtraScenario (id, targets_id, popups_id, friendly_routes_id, enemys_routes_id) VALUES
  (2, 10, 0, 0, 0);

-- Base's raid: a gunman (a bandit with a pistol and a light hand, so a new survivor can take it
-- on) walks the fence outside, from the raid gate's side to the base gate's, for the survivor
-- who goes out; the base gate brings it back after every raid.
INSERT INTO EnemiesTypes (id, name, hp, speed, attack, animation_type, hat_id, body_armor_id, weapons_id, pack_id,
    mask_id, character_id, loot_drop, max_money, icon, add_xp, name_text_id, loot_drop_count) VALUES
  (5, 'Gunman', 100, 4, 2, 'human', '[0]', '[0]', '[9]', '[0]', '[0]', '[2]', '[21, 22]', 50, 'enemy', 25, 5, 0);

INSERT INTO EnemiesRoutes (id, enemy_type, start_zone, finish_zone, finish_zone_type, delay, generation_type,
    speed, attack_type, patrol_circle) VALUES
  (3, '[5]', 15, 16, 1, 2, 2, 3.5, 1, '0');

INSERT INTO OnLevelManifest (id, scene_name, main_scenario_min, main_scenario_max, main_scenario_exceptions,
    OnLevelItems, OnLevelZones, OnLevelEvents, EnemiesRoutes, FriendlyRoutes, StartZone, OnLevelAnimals) VALUES
  (5, 'Base', 0, 100, '0', '0', '0', '0', '[3]', '0', 'BaseSpawn', '0');

-- The fights' sample rows. Item 85 is a thrown weapon (gun_type 5). Type 4 is a friendly guard
-- with a pistol (the bandit's model). Location1's guarded zone is Waypoint8: while the survivor
-- stands in it, event 4 sends route 6's bandit, which keeps the zone for good. Once the forest
-- is reached (main step 2): route 4 patrols around Waypoint8 (attack type 2), route 5 over the
-- patrol circle (attack type 4), the guard keeps Waypoint4, and at the base friendly route 6
-- re-routes the trader already standing there (generation type 1) to wander about his place.
INSERT INTO Equipment (id, name, pic, strength_type, game_level, influence_attack, influence_speed,
    influence_shoot, influence_health, place_type, colore_type, influence_common, gun_type, name_text_id, price,
    is_premium, in_game, description_text_id, rate_of_fire) VALUES
  (85, 'Throwing knife', 'ThrowingKnife', 0, 1, 1.3, 1, 1, 1, 12, 2, 1, 5, 85, 20, 0, 1, 85, 1.0);

INSERT INTO EnemiesTypes (id, name, hp, speed, attack, animation_type, hat_id, body_armor_id, weapons_id, pack_id,
    mask_id, character_id, loot_drop, max_money, icon, add_xp, name_text_id, loot_drop_count) VALUES
  (4, 'Guard', 100, 3, 8, 'human', '[0]', '[0]', '[9]', '[0]', '[0]', '[2]', '[]', 0, 'trader', 0, 4, 0);

INSERT INTO EnemiesRoutes (id, enemy_type, start_zone, finish_zone, finish_zone_type, delay, generation_type,
    speed, attack_type, patrol_circle) VALUES
  (4, '[1]', 6, 8, 1, 0, 2, 3, 2, '0'),
  (5, '[1]', 5, 3, 1, 0, 2, 3, 4, 'PatrolCircle1'),
  (6, '[1]', 8, 8, 1, 0, 2, 3, 4, '0');

INSERT INTO FriendlyRoutes (id, friendly_type, start_zone, finish_zone, finish_zone_type, delay, generation_type,
    speed, is_waiting, next_main_scenario, next_extra_scenario, animation, is_center, attack_type) VALUES
  (6, '[3]', 13, 13, 1, 0, 1, 2, 0, 0, 0, '0', 0, 2),
  (7, '[4]', 4, 4, 1, 0, 2, 3, 0, 0, 0, '0', 1, 0);

INSERT INTO OnLevelEvents (id, event_type, waypoint_id, EnemiesRoutes, FriendlyRoutes, delay, max_enemies_in_zone,
    repeat, targets_id, item_id, building_id, location_name, prefab_name) VALUES
  (4, 0, 8, '[6]', '0', 20, 1, 1, '0', 0, 0, 'Location1', '');

INSERT INTO OnLevelManifest (id, scene_name, main_scenario_min, main_scenario_max, main_scenario_exceptions,
    OnLevelItems, OnLevelZones, OnLevelEvents, EnemiesRoutes, FriendlyRoutes, StartZone, OnLevelAnimals) VALUES
  (6, 'Location1', 0, 100, '0', '0', '0', '[4]', '0', '0', 'ForestSpawn', '0'),
  (7, 'Location1', 2, 100, '0', '0', '0', '0', '[4, 5]', '[7]', 'ForestSpawn', '0'),
  (8, 'Base', 2, 100, '0', '0', '0', '0', '0', '[6]', 'BaseSpawn', '0');

-- The angler worm of Location1: it surfaces at Waypoint9 in the south-east corner 90 s after the
-- scene starts (after the fights' sample there, whose draws from the one seeded random source it
-- would otherwise move), then watches and spits (Animators/Worm); it wears nothing, carries no
-- loot and drops no money.
INSERT INTO EnemiesTypes (id, name, hp, speed, attack, animation_type, hat_id, body_armor_id, weapons_id, pack_id,
    mask_id, character_id, loot_drop, max_money, icon, add_xp, name_text_id, loot_drop_count) VALUES
  (6, 'Angler worm', 40, 0, 10, 'worm', '[]', '[]', '[]', '[]', '[]', '[4]', '[]', 0, 'worm', 15, 6, 0);

INSERT INTO Characters (id, pic, name, characters_text_id) VALUES
  (4, 'worm', 'Angler worm', 4);

INSERT INTO EnemiesRoutes (id, enemy_type, start_zone, finish_zone, finish_zone_type, delay, generation_type,
    speed, attack_type, patrol_circle) VALUES
  (7, '[6]', 9, 9, 1, 90, 2, 0, 0, '0');

INSERT INTO OnLevelManifest (id, scene_name, main_scenario_min, main_scenario_max, main_scenario_exceptions,
    OnLevelItems, OnLevelZones, OnLevelEvents, EnemiesRoutes, FriendlyRoutes, StartZone, OnLevelAnimals) VALUES
  (9, 'Location1', 0, 100, '0', '0', '0', '0', '[7]', '0', 'ForestSpawn', '0');
