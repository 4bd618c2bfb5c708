/*
 * Checks the tables that describe the game's stored data: the record classes of three groups, the
 * language columns of the text tables and the start values of the progress variables. Most tests
 * walk the list from RecordTypesIn and use each entry's schema, whose make creates a row and whose
 * columns read and write that row's members. No database is opened; values go into a row and come
 * back through the schema alone.
 */
#include "foundation/data/records/RecordTypes.hpp"

#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <typeinfo>

#include "foundation/data/records/LocalizedType.hpp"
#include "foundation/data/records/ProgressVariables.hpp"

namespace {

const char* const kGroups[] = {"DictTypes", "MetricsTypes", "L10nTypes"};

// Gives the class name with its namespace, such as "DictTypes::Chapters_list", taken from the
// object's dynamic type. The demangled buffer is allocated with malloc, hence std::free as the
// deleter, and a nonzero status falls back to the raw type name.
std::string QualifiedClassName(const engine::sql::Record& r) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(r).name(), nullptr, nullptr, &status),
                                              std::free);
  return status == 0 ? name.get() : typeid(r).name();
}

// Returns null when the group or the table is unknown, so callers assert on the result before
// using it.
const RecordType* Find(std::string_view group, std::string_view table) {
  for (const auto& t : RecordTypesIn(group))
    if (t.name == table) return &t;
  return nullptr;
}

}  // namespace

// The store resolves a table to its class by simple name, so each schema must describe
// exactly the class it makes, under that class's own name and group.
TEST(RecordTypes, EachSchemaIsNamedAfterItsClassAndKeyedById) {
  for (const char* group : kGroups) {
    SCOPED_TRACE(group);
    const auto& types = RecordTypesIn(group);
    ASSERT_FALSE(types.empty());
    std::set<std::string> tables;
    for (const auto& t : types) {
      SCOPED_TRACE(t.name);
      ASSERT_NE(t.schema, nullptr);
      EXPECT_EQ(t.nameSpace, group);
      EXPECT_EQ(t.schema->table, t.name);
      // Creating a real object catches a schema copied from another class: the table name could
      // look right while make still builds the old type.
      EXPECT_EQ(QualifiedClassName(*t.schema->make()), std::string(group) + "::" + t.name);
      EXPECT_TRUE(tables.insert(t.name).second) << "table named twice";
      ASSERT_FALSE(t.schema->columns.empty());
      // The id must come first and be a 32-bit integer; the text table test below relies on this
      // place when it counts languages from column 1.
      EXPECT_EQ(t.schema->columns.front().name, "id");
      EXPECT_EQ(t.schema->columns.front().kind, engine::sql::ColumnKind::Int32);
      std::set<std::string> columns;
      for (const auto& c : t.schema->columns) EXPECT_TRUE(columns.insert(c.name).second) << c.name;
    }
  }
}

TEST(RecordTypes, UnknownGroupHasNoClasses) {
  EXPECT_TRUE(RecordTypesIn("").empty());
  // Differs from a real group only in the case of one letter, so the lookup has to be
  // case-sensitive.
  EXPECT_TRUE(RecordTypesIn("Dicttypes").empty());
}

TEST(RecordTypes, ProgressGroupKeepsItsRebuildOrder) {
  // Compared as a sequence, not as a set: moving an entry in the group fails this test even when
  // no class is added or removed.
  const std::vector<std::string> expected{"Buildings", "CharactersPermanentHP", "ChestsOpenTime", "Equipment",
                                          "GenericChestsOpenTime", "Inventory", "SceneOpeningNumber", "Targets",
                                          "Production", "Popups", "SpecialOfferLog", "EquipmentUnlock",
                                          "DailyRewards"};
  std::vector<std::string> names;
  for (const auto& t : RecordTypesIn("MetricsTypes")) names.push_back(t.name);
  EXPECT_EQ(names, expected);
}

// Unix-second columns are 64-bit, so a time past 2038 survives a write and a read.
TEST(RecordTypes, TimeColumnsHoldTimesPast2038) {
  const struct { const char* group; const char* table; const char* column; } timeColumns[] = {
      {"DictTypes", "Chapters_list", "date"},
      {"MetricsTypes", "ChestsOpenTime", "open_time"},
      {"MetricsTypes", "GenericChestsOpenTime", "open_time"},
      {"MetricsTypes", "SceneOpeningNumber", "date"},
      {"MetricsTypes", "Production", "date_start"},
      {"MetricsTypes", "Production", "date_end"},
      {"MetricsTypes", "SpecialOfferLog", "date"},
      {"MetricsTypes", "DailyRewards", "date"},
  };
  for (const auto& tc : timeColumns) {
    SCOPED_TRACE(std::string(tc.table) + "." + tc.column);
    const RecordType* type = Find(tc.group, tc.table);
    ASSERT_NE(type, nullptr);
    const engine::sql::ColumnDesc* column = type->schema->Find(tc.column);
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->kind, engine::sql::ColumnKind::Int64);
    auto row = type->schema->make();
    engine::sql::Value v;
    v.kind = engine::sql::ColumnKind::Int64;
    // Larger than 2147483647, the highest 32-bit signed value, so a member declared as a plain int
    // could not give it back even if its column claimed to be Int64.
    v.integer = 4102444800;  // 2100-01-01
    column->set(*row, v);
    EXPECT_EQ(column->get(*row).integer, 4102444800);
  }
}

TEST(RecordTypes, TextTablesHaveOneColumnPerLanguageInEnumerationOrder) {
  const auto& languages = LocalizedType::Languages();
  EXPECT_EQ(languages[0].name, "Afrikaans");
  EXPECT_EQ(languages[10].name, "English");
  EXPECT_EQ(languages[30].name, "Russian");
  EXPECT_EQ(languages[42].name, "Unknown");
  for (const auto& t : RecordTypesIn("L10nTypes")) {
    SCOPED_TRACE(t.name);
    const auto& columns = t.schema->columns;
    // Column 0 is the id and language i sits at column i + 1, so English, number 10, is column 11,
    // and Unknown, number 42, is column 43, the last of 44. Generic has one more, its key, which
    // must come after the languages.
    ASSERT_EQ(columns.size(), t.name == "Generic" ? 45u : 44u);
    for (std::size_t i = 0; i < languages.size(); ++i) {
      EXPECT_EQ(columns[i + 1].name, languages[i].name);
      EXPECT_EQ(columns[i + 1].kind, engine::sql::ColumnKind::Text);
    }
    if (t.name == "Generic") {
      EXPECT_EQ(columns.back().name, "key");
    }
  }
}

// A column written through the schema lands in the member its language names.
TEST(RecordTypes, LanguageColumnsMapToTheirOwnMembers) {
  const RecordType* generic = Find("L10nTypes", "Generic");
  ASSERT_NE(generic, nullptr);
  auto row = generic->schema->make();
  // Each column receives its own language name as the text, so two swapped columns show up as two
  // wrong names instead of passing unnoticed.
  for (const auto& language : LocalizedType::Languages()) {
    engine::sql::Value v;
    v.kind = engine::sql::ColumnKind::Text;
    v.text = std::string(language.name);
    generic->schema->Find(std::string(language.name))->set(*row, v);
  }
  const auto& texts = static_cast<const LocalizedType&>(*row);
  // language.text is a pointer to a member, so this reads the field directly and not through the
  // column that wrote it.
  for (const auto& language : LocalizedType::Languages()) EXPECT_EQ(texts.*language.text, language.name);
  // These name the members outright. The loop above trusts the pairs in Languages(), and would
  // still agree with itself if a name and a member were paired wrongly there.
  EXPECT_EQ(texts.English, "English");
  EXPECT_EQ(texts.Russian, "Russian");
}

TEST(ProgressVariables, NamesAreUniqueAndStartValuesMatchANewGame) {
  std::set<std::string_view> names;
  // insert reports false for a name already in the set, which points at the duplicate entry.
  for (const auto& v : kProgressVariables) EXPECT_TRUE(names.insert(v.name).second) << v.name;

  auto find = [](std::string_view name) -> const ProgressVariable* {
    for (const auto& v : kProgressVariables)
      if (v.name == name) return &v;
    return nullptr;
  };
  for (const char* zero : {"main_scenario_id", "extra_scenario_id", "game_initialized", "food_tutorial_status",
                           "weapon_tutorial_status", "chars_tasks_wnd_counter", "attack_up", "speed_up",
                           "health_up", "accuracy_up"}) {
    const ProgressVariable* v = find(zero);
    ASSERT_NE(v, nullptr) << zero;
    EXPECT_EQ(v->number, 0) << zero;
  }
  for (const char* empty : {"player_corpse_scene", "player_corpse_position"}) {
    const ProgressVariable* v = find(empty);
    ASSERT_NE(v, nullptr) << empty;
    // The comparison is with an optional that holds "", so a variable without any text fails here.
    // An empty text and no text are separate start values, as incident_date shows below.
    EXPECT_EQ(v->text, std::optional<std::string_view>("")) << empty;
  }
  // No stored date yet: the first loading screen makes one.
  ASSERT_NE(find("incident_date"), nullptr);
  EXPECT_FALSE(find("incident_date")->text.has_value());
}
