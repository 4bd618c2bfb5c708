// A store configured by content opens its database as the scene wakes.
#include "foundation/data/DataStoreTypes.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/sql/SqlTypes.hpp"
#include "tests/support/engine/ScopedEnv.hpp"
#include "tests/foundation/data/StoreFixture.hpp"

namespace store_test {
namespace {

class StoreContent : public ::testing::Test {
 protected:
  StoreContent() {
    // Both registrations must happen before Build, because the content names its components by
    // type string and the engine looks them up in this registry.
    engine::RegisterSqlTypes(e.types());
    RegisterDataStoreTypes(e.types());
  }
  std::vector<engine::GameObject*> Build(const std::string& text) {
    return e.scenes().Build(nlohmann::json::parse(text), "scenes/Globals.json", e.scenes().EnsureActiveScene(), nullptr);
  }

  TempDir dir;
  // Set before the engine is constructed and restored after it is destroyed, thanks to the member
  // order. It points the "UserData" location at the temporary directory, which is why progress.db
  // is expected there.
  engine::test::ScopedEnv data{"VALDRA_DATA_DIR", dir.path().string()};
  engine::Engine e;
};

TEST_F(StoreContent, ContentSetsTheConnectionAndTheStore) {
  // One declaration gives only a number and the other only a text, so the parts of a declaration
  // are optional in content.
  auto roots = Build(R"([{"name": "Metrics", "components": [
      {"type": "SqliteConnection", "databaseFile": "progress.db", "location": "UserData"},
      {"type": "DataManager", "dataTypesNamespace": "MetricsTypes", "dataBaseVersion": 1,
       "enableDataCaching": true, "dataVariablesDeclaration": [
         {"name": "exp", "number": 5}, {"name": "player_corpse_scene", "text": ""}]}]}])");
  auto* store = roots[0]->GetComponent<DataManager>();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetVariable("exp").number, 5);
  EXPECT_EQ(store->GetVariable("player_corpse_scene").text, "");
  // Inventory belongs to the MetricsTypes group, so finding its table shows that
  // dataTypesNamespace selected the record classes and that the store was opened during the build.
  EXPECT_TRUE(store->HasTable("Inventory"));
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "progress.db"));
}

TEST_F(StoreContent, BadValuesFailTheLoadWithTheirPlace) {
  // The first text has a location that is not an accepted value, the second a misspelt key inside
  // a declaration. Both must stop the load rather than be ignored.
  const std::vector<std::string> bad{
      R"([{"name": "M", "components": [{"type": "SqliteConnection", "location": "Cloud"}]}])",
      R"([{"name": "M", "components": [{"type": "DataManager", "dataVariablesDeclaration": [{"nom": "x"}]}]}])",
  };
  for (const auto& text : bad) EXPECT_THROW(Build(text), engine::ContentError) << text;
}

}  // namespace
}  // namespace store_test
