// SQLManager placed in a scene from content: logs each row of the Location table at start, and
// logs (never throws) a database without that table or a missing reference.
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "tests/support/engine/ScopedEnv.hpp"
#include "tests/support/foundation/GameWorld.hpp"

namespace {

constexpr const char* kScene = R"({"objects": [{"name": "Places", "components": [
  {"type": "SqliteConnection", "databaseFile": "places.db", "readOnly": true, "location": "Content"},
  {"type": "SQLManager", "dbManager": %REF%}]}]})";

std::string Scene(const std::string& ref) {
  std::string s = kScene;
  s.replace(s.find("%REF%"), 5, ref);
  return s;
}

TEST(SQLManagerTest, LogsEveryLocationRowOrWhyItCannot) {
  struct Case {
    const char* name;
    const char* sql;  // what places.db holds
    const char* ref;
    std::vector<std::string> rows;  // the row entries logged, in order
    const char* error;              // part of the error logged, "" for none
  };
  const std::string conn = R"({"ref": "Places", "component": "SqliteConnection"})";
  const std::vector<Case> cases{
      {"two rows",
       "CREATE TABLE Location (LocationID integer, LocationName varchar(140));"
       "INSERT INTO Location VALUES (1, 'Base'), (2, NULL)",
       conn.c_str(), {"LOCATION ID: 1", "LOCATION NAME: Base", "LOCATION ID: 2", "LOCATION NAME: "}, ""},
      {"no table", "CREATE TABLE Other (id integer)", conn.c_str(), {}, "no such table: Location"},
      {"no reference", "CREATE TABLE Location (LocationID integer)", "null", {}, "dbManager is not set"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    game_test::GameWorld world;
    engine::test::ScopedEnv dbDir{"VALDRA_DB_DIR", world.dir.path().string()};
    {
      SQLite::Database db(world.dir.File("places.db"), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
      db.exec(c.sql);
    }
    world.WriteScene("Places", Scene(c.ref));
    engine::LogCapture log;
    world.engine.scenes().LoadScene("Places");
    world.Frames(2);
    std::vector<std::string> rows;
    std::vector<std::string> errors;
    for (const auto& entry : log.entries()) {
      if (entry.text.rfind("LOCATION ", 0) == 0) rows.push_back(entry.text);
      if (entry.level == engine::LogLevel::Error) errors.push_back(entry.text);
    }
    EXPECT_EQ(rows, c.rows);
    if (*c.error) {
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    } else {
      EXPECT_TRUE(errors.empty());
    }
  }
}

}  // namespace
