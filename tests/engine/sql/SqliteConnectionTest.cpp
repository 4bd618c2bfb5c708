/*
 * Covers where a connection component looks for its file and in which mode it opens it. Each test
 * points a folder variable at a temporary directory, then fills in the fields while the object is
 * inactive, because activation is the moment the component wakes and reads them.
 */
#include "engine/sql/SqliteConnection.hpp"

#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "tests/support/engine/ScopedEnv.hpp"
#include "tests/support/engine/TempDir.hpp"

namespace engine::test {
namespace {

TEST(SqliteConnection, ProgressFileIsCreatedInTheUserDataFolderOnWake) {
  TempDir dir;
  // Neither "new" nor "folder" exists yet, so the open has to create the missing parents too.
  ScopedEnv data("VALDRA_DATA_DIR", (dir.path() / "new" / "folder").string());
  Engine e;
  auto* go = e.CreateObject("Metrics");
  go->SetActive(false);
  auto* c = go->AddComponent<sql::SqliteConnection>();
  c->databaseFile = "progress.db";
  c->location = sql::DatabaseLocation::UserData;
  go->SetActive(true);
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "new" / "folder" / "progress.db"));
  EXPECT_FALSE(c->database()->readOnly());
}

TEST(SqliteConnection, ContentFileIsOpenedReadOnlyFromTheDatabaseFolder) {
  TempDir dir;
  ScopedEnv db("VALDRA_DB_DIR", dir.path().string());
  { sql::Database(dir.File("dictionary.db"), sql::OpenMode::ReadWrite).Execute("CREATE TABLE t (id integer)"); }
  Engine e;
  auto* go = e.CreateObject("Dictionary");
  go->SetActive(false);
  auto* c = go->AddComponent<sql::SqliteConnection>();
  c->databaseFile = "dictionary.db";
  c->readOnly = true;
  go->SetActive(true);
  EXPECT_EQ(c->FilePath(), dir.path() / "dictionary.db");
  EXPECT_TRUE(c->database()->readOnly());
  EXPECT_THROW(c->database()->Execute("INSERT INTO t VALUES (1)"), sql::Error);

  // This one belongs to no object and never wakes, so database() itself attempts the open.
  // Read-only must throw, not leave an empty file behind.
  sql::SqliteConnection other;
  other.databaseFile = "missing.db";
  other.readOnly = true;
  EXPECT_THROW(other.database(), sql::Error);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "missing.db"));
}

}  // namespace
}  // namespace engine::test
