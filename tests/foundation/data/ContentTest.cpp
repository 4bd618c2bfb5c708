// The sample databases built from content/db against the record classes and the rows the code names.
#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "foundation/data/records/RecordTypes.hpp"

namespace {

using nlohmann::json;

// Opened on the first call and shared by the tests that follow. Read-only mode makes a missing
// file an error instead of creating an empty database, and because a throwing initialiser leaves
// the static unset, the next call tries again.
SQLite::Database& Dict() {
  static SQLite::Database db(std::string(VALDRA_DB_DIR) + "/dictionary.db", SQLite::OPEN_READONLY);
  return db;
}

// A separate connection is needed because both databases have tables of the same name, such as
// Buildings and Targets, which mean different rows.
SQLite::Database& L10n() {
  static SQLite::Database db(std::string(VALDRA_DB_DIR) + "/localization.db", SQLite::OPEN_READONLY);
  return db;
}

// Table and column names cannot be bound as parameters, so they are quoted and joined into the
// SQL. Quotes inside a name are not doubled, so pass plain identifiers only.
std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

// The result serves membership tests, so row order is lost.
std::set<int> Ids(SQLite::Database& db, const std::string& table) {
  std::set<int> ids;
  SQLite::Statement q(db, "SELECT id FROM " + Quoted(table));
  while (q.executeStep()) ids.insert(q.getColumn(0).getInt());
  return ids;
}

// An empty text stands for NULL, which keeps it apart from an empty string. The number is SQLite's
// own conversion, so NULL and a text such as "[1,2]" both read as 0.
struct Cell {
  int id;
  std::optional<std::string> text;
  long long number;
};

// Every row's id and one column, read both as text and as a number.
std::vector<Cell> Column(SQLite::Database& db, const std::string& table, const std::string& column) {
  std::vector<Cell> cells;
  // The order matters to the Levels check, which counts upwards along with the rows.
  SQLite::Statement q(db, "SELECT id, " + Quoted(column) + " FROM " + Quoted(table) + " ORDER BY id");
  while (q.executeStep()) {
    const SQLite::Column c = q.getColumn(1);
    cells.push_back({q.getColumn(0).getInt(), c.isNull() ? std::nullopt : std::optional(c.getString()),
                     static_cast<long long>(c.getInt64())});
  }
  return cells;
}

// Names the place of a failure, for example "Shop.items of row 3".
std::string Where(const std::string& table, const std::string& column, int id) {
  return table + "." + column + " of row " + std::to_string(id);
}

// The values of a JSON list or object, as the readers take them.
std::vector<json> Elements(const json& container) {
  // Iterating a JSON object yields its values without the keys, so {"a": 5} and [5] give the same
  // result.
  std::vector<json> out;
  for (const auto& e : container) out.push_back(e);
  return out;
}

// Whole numbers count as ids however they are written: 5 and 5.0 both give 5, while 5.5 and the
// string "5" give nothing.
std::optional<int> AsId(const json& v) {
  if (!v.is_number()) return std::nullopt;
  double d = v.get<double>();
  if (d != static_cast<int>(d)) return std::nullopt;
  return static_cast<int>(d);
}

// With firstOfEntry, [[77, 2], [9, 1]] gives 77 and 9; without it, [77, 9] gives the same set. An
// element that is no id is reported as a test failure and left out, and the remaining elements are
// still read.
std::set<int> IdsIn(const json& container, bool firstOfEntry) {
  std::set<int> ids;
  for (const json& e : Elements(container)) {
    // An entry that is not an array, or is empty, becomes a JSON null, which AsId refuses. This
    // avoids taking element 0 where there is none.
    const json& v = firstOfEntry ? (e.is_array() && !e.empty() ? e[0] : json()) : e;
    auto id = AsId(v);
    EXPECT_TRUE(id.has_value()) << "not an id: " << e.dump();
    if (id) ids.insert(*id);
  }
  return ids;
}

// The JSON text columns. "0" marks an empty list only where the readers test for it;
// prize lists may also be NULL; shop stock and offers may be objects.
struct JsonColumn {
  const char* table;
  const char* column;
  // When false, a "0" fails the JSON test; the reference test skips such a cell either way.
  bool zeroMeansNone;
  bool nullAllowed;
  // Lists are accepted whatever this says; it only adds objects as a second valid form.
  bool objectAllowed;
  // Targets.prize_id has none because what a prize refers to depends on the kind stored beside it,
  // which ReferencedRowsExist handles separately.
  const char* refTable;  // DictTypes table its ids name; nullptr: none checked here
  bool firstOfEntry;     // the id is the first element of each entry
  bool zeroIdMeansNone;  // an element 0 is no item
};

// Two tests walk this table, one for the form of the text and one for the rows it names, so a new
// JSON column needs only a line here. The values are positional, and two swapped flags would still
// compile.
const JsonColumn kJsonColumns[] = {
    {"OnLevelManifest", "main_scenario_exceptions", true, false, false, nullptr, false, false},
    {"OnLevelManifest", "OnLevelItems", true, false, false, "Equipment", true, false},
    {"OnLevelManifest", "OnLevelZones", true, false, false, "OnLevelZone", false, false},
    {"OnLevelManifest", "OnLevelEvents", true, false, false, "OnLevelEvents", false, false},
    {"OnLevelManifest", "EnemiesRoutes", true, false, false, "EnemiesRoutes", false, false},
    {"OnLevelManifest", "FriendlyRoutes", true, false, false, "FriendlyRoutes", false, false},
    {"OnLevelManifest", "OnLevelAnimals", true, false, false, "EnemiesTypes", true, false},
    {"OnLevelEvents", "EnemiesRoutes", true, false, false, "EnemiesRoutes", false, false},
    {"OnLevelEvents", "FriendlyRoutes", true, false, false, "FriendlyRoutes", false, false},
    {"OnLevelEvents", "targets_id", true, false, false, "Targets", false, false},
    {"OnLevelZone", "target_id", true, false, false, "Targets", false, false},
    {"EnemiesRoutes", "enemy_type", false, false, false, "EnemiesTypes", false, false},
    {"FriendlyRoutes", "friendly_type", false, false, false, "EnemiesTypes", false, false},
    {"EnemiesTypes", "hat_id", false, false, false, "Equipment", false, true},
    {"EnemiesTypes", "body_armor_id", false, false, false, "Equipment", false, true},
    {"EnemiesTypes", "weapons_id", false, false, false, "Equipment", false, true},
    {"EnemiesTypes", "pack_id", false, false, false, "Equipment", false, true},
    {"EnemiesTypes", "mask_id", false, false, false, "Equipment", false, true},
    {"EnemiesTypes", "character_id", false, false, false, "Characters", false, false},
    {"EnemiesTypes", "loot_drop", false, false, false, "Equipment", false, false},
    {"Targets", "enemy_type", true, false, false, "EnemiesTypes", false, false},
    {"Targets", "prize_id", true, true, false, nullptr, false, false},
    {"Shop", "items", false, false, true, "Equipment", false, false},
    {"Special_offers", "items", false, false, true, "Equipment", false, false},
};

// Number columns naming a row of another table; only positive values name one.
struct IdColumn {
  const char* table;
  const char* column;
  // Several table names exist in both databases, so the name in refTable is not enough to tell
  // which rows are meant.
  bool inTexts;  // the row is in the localization database
  const char* refTable;
};

// A column may appear twice when its value must exist in two places: Buildings.name_text_id has to
// name both a Buildings row in the dictionary and a Buildings text. An entry for the id column
// demands a text with the same id as the row itself.
const IdColumn kIdColumns[] = {
    {"OnLevelEvents", "item_id", false, "Equipment"},
    {"OnLevelZone", "popups_id", false, "Popups"},
    {"OnLevelZone", "PersonOrBuilding_id", false, "Buildings"},
    {"OnLevelZone", "item_id", false, "Equipment"},
    {"FriendlyRoutes", "next_main_scenario", false, "MainScenario"},
    {"FriendlyRoutes", "next_extra_scenario", false, "ExtraScenario"},
    {"MainScenario", "targets_id", false, "Targets"},
    {"MainScenario", "popups_id", false, "Popups"},
    {"MainScenario", "friendly_routes_id", false, "FriendlyRoutes"},
    {"MainScenario", "enemys_routes_id", false, "EnemiesRoutes"},
    {"ExtraScenario", "targets_id", false, "Targets"},
    {"ExtraScenario", "popups_id", false, "Popups"},
    {"ExtraScenario", "friendly_routes_id", false, "FriendlyRoutes"},
    {"ExtraScenario", "enemys_routes_id", false, "EnemiesRoutes"},
    {"Targets", "next_main_scenario", false, "MainScenario"},
    {"Targets", "next_extra_scenario", false, "ExtraScenario"},
    {"Popups", "target_id", false, "Targets"},
    {"Popups", "next_main_scenario", false, "MainScenario"},
    {"Popups", "next_extra_scenario", false, "ExtraScenario"},
    {"AmmoUpgrade", "item_id", false, "Equipment"},
    {"Recipes", "item_result", false, "Equipment"},
    {"Recipes", "item_1", false, "Equipment"},
    {"Recipes", "item_2", false, "Equipment"},
    {"Recipes", "item_3", false, "Equipment"},
    {"Recipes", "item_4", false, "Equipment"},
    {"Recipes", "building", false, "Buildings"},  // the key is the building whose row titles the window
    {"Buildings", "name_text_id", false, "Buildings"},
    // Texts, by a text-id column or by the row's own id.
    {"Locations", "id", true, "Locations"},
    {"Chapters_list", "chapter_id", true, "Chapters"},
    {"EnemiesTypes", "name_text_id", true, "EnemiesTypes"},
    {"Characters", "characters_text_id", true, "Characters"},
    {"Targets", "id", true, "Targets"},
    {"Targets", "target_text_id", true, "Targets"},
    {"Targets", "target_complite_text_id", true, "TargetsComplite"},
    {"Popups", "main_text_id", true, "Popups"},
    {"Equipment", "id", true, "Equipment"},
    {"Equipment", "name_text_id", true, "Equipment"},
    {"Equipment", "description_text_id", true, "Equipment_description"},
    {"Buildings", "name_text_id", true, "Buildings"},
    {"LoaderMain", "text_id", true, "LoaderMain"},
    {"LoaderMini", "text_id", true, "LoaderMini"},
};

// The keys the code asks the general text table for.
const char* const kGenericKeys[] = {
    "additional_tasks", "available_for_production", "bring_item", "buy", "chapter", "character_target_top",
    "clip_size", "completed", "continue", "continue_desc", "currency", "cut_the_tree", "daily_reward_available",
    "daily_reward_collected", "daily_reward_day", "daily_reward_evening", "daily_reward_info",
    "daily_reward_missed", "daily_reward_morning", "daily_reward_take", "daily_reward_title", "days", "days_rod",
    "earn_money", "equip", "equipped", "fill", "find_character", "find_item", "found_items", "from_whom", "hours",
    "hours_rod", "hungry_banner", "information", "item_broken", "item_desc_info", "kill_enemies",
    "levelupwindow_confirm", "levelupwindow_title", "made_in", "main_tasks", "memento_mori", "minutes",
    "minutes_rod", "months_2", "need_bigger_backpack", "need_item_banner", "need_medical_item_banner",
    "needed_level", "no_save_ammo", "out_of_ammo", "outfit", "quantity_shot", "rate_button", "rate_send",
    "rate_tittle", "rate_tittle2", "receive_xp", "relationship", "required", "restore", "revard", "save_ammo",
    "sell", "social_join", "spec_title1", "spec_title2", "spec_title3", "spec_title4", "spec_title5",
    "spec_title6", "spec_title7", "spec_title8", "subscribe_text", "take_all", "time", "to_bed", "to_campfire",
    "to_whom", "too_hungry", "too_tired", "total_ammo", "weapon", "weeks", "where", "your_target",
    "rate_answer1", "rate_answer2", "rate_answer3", "rate_answer4", "rate_answer5",
};

std::string Lower(std::string s) {
  // std::tolower is undefined for negative values other than EOF, and plain char may be signed,
  // hence the cast to unsigned char.
  for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return s;
}

// The names are in lower case because the declared types are lowered before the comparison. A kind
// without a case here gives "?", so its column fails the test until it is added.
std::string DeclaredType(engine::sql::ColumnKind kind) {
  switch (kind) {
    case engine::sql::ColumnKind::Int32: return "integer";
    case engine::sql::ColumnKind::Int64: return "bigint";
    case engine::sql::ColumnKind::Float: return "float";
    case engine::sql::ColumnKind::Text: return "varchar(140)";
    default: return "?";
  }
}

// Compares in both directions: a table without a record class fails just like a record class
// without a table. The tables are then compared column by column, in order.
void ExpectTablesMatchGroup(SQLite::Database& db, const char* group) {
  std::set<std::string> expected{"_db_info"};
  for (const auto& t : RecordTypesIn(group)) expected.insert(t.name);
  std::set<std::string> actual;
  // The filter leaves out the tables SQLite keeps for itself, such as sqlite_sequence.
  SQLite::Statement tables(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'");
  while (tables.executeStep()) actual.insert(tables.getColumn(0).getString());
  EXPECT_EQ(actual, expected);

  for (const auto& t : RecordTypesIn(group)) {
    SCOPED_TRACE(t.name);
    std::vector<std::string> names, types;
    std::vector<int> keys;
    SQLite::Statement info(db, "PRAGMA table_info(" + Quoted(t.name) + ")");
    while (info.executeStep()) {
      names.push_back(info.getColumn("name").getString());
      types.push_back(Lower(info.getColumn("type").getString()));  // SQLite upper-cases known names
      keys.push_back(info.getColumn("pk").getInt());
    }
    std::vector<std::string> wantNames, wantTypes;
    std::vector<int> wantKeys;
    for (const auto& c : t.schema->columns) {
      wantNames.push_back(c.name);
      wantTypes.push_back(DeclaredType(c.kind));
      // The key must be the id column alone: 1 is its position in the primary key, and other
      // columns have 0.
      wantKeys.push_back(c.name == "id" ? 1 : 0);
    }
    EXPECT_EQ(names, wantNames);
    EXPECT_EQ(types, wantTypes);
    EXPECT_EQ(keys, wantKeys);
  }
}

// A missing version row gives -1, which cannot match the expected version.
double DbVersion(SQLite::Database& db) {
  SQLite::Statement q(db, "SELECT number FROM _db_info WHERE name = 'db_version'");
  return q.executeStep() ? q.getColumn(0).getDouble() : -1;
}

// Parsing is told not to throw, so broken text comes back as a discarded value. A bare number such
// as 5 is valid JSON but no container and is refused too, while an empty list is accepted.
std::optional<json> ParsedContainer(const std::string& text) {
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_structured()) return std::nullopt;
  return j;
}

}  // namespace

TEST(Content, TablesHaveExactlyTheColumnsOfTheirRecordClasses) {
  {
    // A trace lasts until the end of its scope, so each database gets its own block to keep its
    // name off the other's failures.
    SCOPED_TRACE("dictionary");
    ExpectTablesMatchGroup(Dict(), "DictTypes");
  }
  {
    SCOPED_TRACE("localization");
    ExpectTablesMatchGroup(L10n(), "L10nTypes");
  }
  EXPECT_EQ(DbVersion(Dict()), 1);
  EXPECT_EQ(DbVersion(L10n()), 1);
}

TEST(Content, RowsNamedByTheCodeExist) {
  // Most checks here ask only that a row exists, so content may add more; LoaderMain is compared
  // as a whole set and may not grow.
  const std::set<int> items = Ids(Dict(), "Equipment");
  for (int id : {77, 9, 1, 21, 79, 80, 81, 82, 83, 84, 76, 19, 45, 22, 30, 75, 78, 16, 92, 188})
    EXPECT_TRUE(items.count(id)) << "item " << id;
  const std::set<int> popups = Ids(Dict(), "Popups");
  for (int id : {1, 13, 16, 17, 24, 25, 26, 27, 28}) EXPECT_TRUE(popups.count(id)) << "popup " << id;
  EXPECT_TRUE(Ids(Dict(), "Targets").count(16));
  EXPECT_TRUE(Ids(Dict(), "MainScenario").count(1));
  EXPECT_EQ(Ids(Dict(), "LoaderMain"), (std::set<int>{1, 2, 3}));  // one per loading screen
  EXPECT_FALSE(Ids(Dict(), "LoaderMini").empty());
  EXPECT_GE(Ids(Dict(), "DailyRewards").size(), 3u);  // one day's slots

  // The first base, which a new game and a restart put the player in.
  SQLite::Statement base(Dict(), "SELECT Scene_name FROM StartZones WHERE BaseId = 1 ORDER BY id");
  // Stops the test when no row was found, since there would be no column to read. Only the row
  // with the lowest id is examined.
  ASSERT_TRUE(base.executeStep());
  EXPECT_EQ(base.getColumn(0).getString(), "Base");

  // Levels 1, 2, 3, ... without gaps, each row's id its level.
  int expected = 1;
  // With ids 1, 2 and 4, the third row fails because 3 is expected there.
  for (const Cell& c : Column(Dict(), "Levels", "level")) {
    EXPECT_EQ(c.id, expected);
    EXPECT_EQ(c.number, expected);
    ++expected;
  }
  // The counter ends one past the last level, so 4 means that at least three levels exist.
  EXPECT_GE(expected, 4);
}

TEST(Content, JsonColumnsHoldWhatTheirReadersExpect) {
  for (const JsonColumn& jc : kJsonColumns) {
    for (const Cell& c : Column(Dict(), jc.table, jc.column)) {
      SCOPED_TRACE(Where(jc.table, jc.column, c.id));
      if (!c.text) {
        EXPECT_TRUE(jc.nullAllowed) << "NULL";
        continue;
      }
      // Tested before parsing because "0" is valid JSON but no container, and would otherwise be
      // reported as a broken list.
      if (*c.text == "0") {
        EXPECT_TRUE(jc.zeroMeansNone) << "\"0\" where the reader expects a list";
        continue;
      }
      auto parsed = ParsedContainer(*c.text);
      // The result is dereferenced next, so a broken text ends the whole test here and later rows
      // go unreported until it is mended.
      ASSERT_TRUE(parsed.has_value()) << "no JSON list: " << *c.text;
      EXPECT_TRUE(parsed->is_array() || jc.objectAllowed) << *c.text;
    }
  }
}

TEST(Content, ReferencedRowsExist) {
  // The ids of each table are read once up front. Indexing with a misspelt table name yields an
  // empty set, so such a mistake shows up as missing rows.
  std::map<std::string, std::set<int>> dictIds, textIds;
  for (const auto& t : RecordTypesIn("DictTypes")) dictIds[t.name] = Ids(Dict(), t.name);
  for (const auto& t : RecordTypesIn("L10nTypes")) textIds[t.name] = Ids(L10n(), t.name);

  for (const JsonColumn& jc : kJsonColumns) {
    if (!jc.refTable) continue;
    for (const Cell& c : Column(Dict(), jc.table, jc.column)) {
      // Whether NULL or "0" is allowed is judged by the JSON test; here they simply name no rows.
      if (!c.text || *c.text == "0") continue;
      auto parsed = ParsedContainer(*c.text);
      if (!parsed) continue;  // reported by the JSON test
      for (int id : IdsIn(*parsed, jc.firstOfEntry)) {
        // A hat_id of [0, 22] checks only 22. Where the flag is off, 0 is looked up like other ids
        // and has to exist.
        if (id == 0 && jc.zeroIdMeansNone) continue;
        EXPECT_TRUE(dictIds[jc.refTable].count(id))
            << Where(jc.table, jc.column, c.id) << " names missing " << jc.refTable << " " << id;
      }
    }
  }

  for (const IdColumn& ic : kIdColumns) {
    // Both branches are maps of the same type, so this binds to the stored set without copying it.
    const auto& ids = (ic.inTexts ? textIds : dictIds)[ic.refTable];
    for (const Cell& c : Column(Dict(), ic.table, ic.column)) {
      // This also skips NULL, which reads as 0.
      if (c.number <= 0) continue;
      EXPECT_TRUE(ids.count(static_cast<int>(c.number)))
          << Where(ic.table, ic.column, c.id) << " names missing " << (ic.inTexts ? "text " : "") << ic.refTable
          << " " << c.number;
    }
  }

  // Columns whose target depends on the row's kind.
  SQLite::Statement targets(Dict(), "SELECT id, target_type, finish_zone, item_id, owner_id, prize_id FROM Targets");
  // The type decides which columns are references, and a row can meet several conditions. Type 33,
  // for example, is checked for its zone, its item and, if positive, its owner.
  while (targets.executeStep()) {
    const int id = targets.getColumn(0).getInt(), type = targets.getColumn(1).getInt();
    const int zone = targets.getColumn(2).getInt(), item = targets.getColumn(3).getInt();
    const int owner = targets.getColumn(4).getInt();
    SCOPED_TRACE("target " + std::to_string(id));
    if (type == 32 || type == 33) {
      EXPECT_TRUE(dictIds["OnLevelZone"].count(zone)) << "zone " << zone;
    }
    if (type >= 31 && type <= 34) {
      EXPECT_TRUE(dictIds["Equipment"].count(item)) << "item " << item;
    }
    // For this type item_id holds a building id, so it is looked up in Buildings instead of
    // Equipment.
    if (type == 6) {
      EXPECT_TRUE(dictIds["Buildings"].count(item)) << "building " << item;
    }
    // An owner is optional for these types, so 0 passes.
    if ((type == 31 || type == 33) && owner > 0) {
      EXPECT_TRUE(dictIds["Characters"].count(owner)) << owner;
    }
    // Here the owner is a building and is required, so an owner of 0 fails unless such a building
    // exists.
    if (type == 34) {
      EXPECT_TRUE(dictIds["Buildings"].count(owner)) << "recipient " << owner;
    }
    const SQLite::Column prizes = targets.getColumn(5);
    if (prizes.isNull() || prizes.getString() == "0") continue;
    auto parsed = ParsedContainer(prizes.getString());
    if (!parsed) continue;  // reported by the JSON test
    for (const json& prize : Elements(*parsed)) {
      // Each prize is a pair of value and kind. [77, 1] requires Equipment row 77, while the value
      // of another kind is not looked up.
      ASSERT_TRUE(prize.is_array() && prize.size() == 2) << prize.dump();
      auto value = AsId(prize[0]), kind = AsId(prize[1]);
      // Both are dereferenced below, so a pair holding something other than whole numbers has to
      // end the test.
      ASSERT_TRUE(value && kind) << prize.dump();
      if (*kind == 1) {
        EXPECT_TRUE(dictIds["Equipment"].count(*value)) << "prize item " << *value;
      }
    }
  }

  // Only rewards of type 1 are read, as their item_id must name Equipment.
  SQLite::Statement rewards(Dict(), "SELECT id, item_id FROM DailyRewards WHERE reward_type = 1");
  while (rewards.executeStep())
    EXPECT_TRUE(dictIds["Equipment"].count(rewards.getColumn(1).getInt())) << "daily reward "
                                                                           << rewards.getColumn(0).getInt();

  // The offer window shows three items.
  for (const Cell& c : Column(Dict(), "Special_offers", "items")) {
    // NULL and unreadable texts are passed over here because the JSON test already reports them.
    auto parsed = c.text ? ParsedContainer(*c.text) : std::nullopt;
    if (parsed) {
      EXPECT_GE(parsed->size(), 3u) << "offer " << c.id;
    }
  }
}

TEST(Content, SceneNamesAreScenesOfTheGame) {
  // Locations is the reference: a scene counts as known only if one of its rows names it.
  std::set<std::string> scenes;
  for (const Cell& c : Column(Dict(), "Locations", "scene_name"))
    if (c.text) scenes.insert(*c.text);
  EXPECT_TRUE(scenes.count("Base") && scenes.count("Location1"));
  const std::pair<const char*, const char*> sceneColumns[] = {
      {"StartZones", "Scene_name"},       {"Chapters_list", "next_scene_name"}, {"OnLevelManifest", "scene_name"},
      {"OnLevelEvents", "location_name"}, {"OnLevelZone", "location_name"},    {"Targets", "location_name"},
      {"Targets", "scene_name"},          {"Buildings", "scene_name"},         {"Special_offers", "scene_name"},
  };
  // Each row of these columns must name a known scene, so NULL is a failure too. The text is
  // tested first because an empty optional must not be dereferenced.
  for (const auto& [table, column] : sceneColumns)
    for (const Cell& c : Column(Dict(), table, column))
      EXPECT_TRUE(c.text && scenes.count(*c.text)) << Where(table, column, c.id) << ": " << c.text.value_or("NULL");
}

TEST(Content, EveryTextHasEnglishAndRussian) {
  for (const auto& t : RecordTypesIn("L10nTypes")) {
    // In SQL a comparison with NULL is never true, so NULL and the empty string need separate
    // conditions. The query selects just the faulty rows, and each one becomes a failure of its
    // own without stopping the loop.
    SQLite::Statement q(L10n(), "SELECT id FROM " + Quoted(t.name) +
                                    " WHERE English IS NULL OR English = '' OR Russian IS NULL OR Russian = ''");
    while (q.executeStep()) ADD_FAILURE() << t.name << " row " << q.getColumn(0).getInt() << " lacks a text";
  }
}

TEST(Content, GeneralTextsCoverEveryKeyTheCodeAsksFor) {
  // Rows are counted per key because the text table's id does not prevent the same key from
  // appearing twice. Keys that the list above lacks are allowed, but they must be unique as well.
  std::map<std::string, int> rowsByKey;
  for (const Cell& c : Column(L10n(), "Generic", "key"))
    if (c.text) ++rowsByKey[*c.text];
  for (const char* key : kGenericKeys) EXPECT_TRUE(rowsByKey.count(key)) << "no text for \"" << key << "\"";
  for (const auto& [key, rows] : rowsByKey) EXPECT_EQ(rows, 1) << "\"" << key << "\" has several rows";

  // The loading screen reads the month names as a list, January first.
  for (const char* language : {"English", "Russian"}) {
    SQLite::Statement q(L10n(), std::string("SELECT ") + Quoted(language) + " FROM Generic WHERE key = 'months_2'");
    ASSERT_TRUE(q.executeStep());
    // Text that does not parse gives a discarded value, which is no array, so the next check
    // catches it without an exception.
    json months = json::parse(q.getColumn(0).getString(), nullptr, false);
    ASSERT_TRUE(months.is_array()) << language;
    EXPECT_EQ(months.size(), 12u) << language;
    for (const json& m : months) EXPECT_TRUE(m.is_string()) << language;
  }
}
