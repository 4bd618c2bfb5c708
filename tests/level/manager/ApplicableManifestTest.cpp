/*
 * Tests decide which manifest rows apply to a scene at a given story step, on three levels. The
 * first test builds rows in memory and hands scene and step straight to the check, so it needs no
 * world. The other two boot a GameWorld and go through G::O->Metrics: the stored main_scenario_id
 * is read anew by each query, so it must be set after Boot and before the call. One of them covers
 * the query over the whole table, the other the conversion of the stored number to a step.
 */
#include "level/manager/ApplicableManifest.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

#include "engine/scene/SceneManager.hpp"
#include "foundation/data/DataManager.hpp"
#include "foundation/global/Global.hpp"
#include "tests/support/foundation/GameWorld.hpp"

namespace {

DictTypes::OnLevelManifest Row(std::optional<std::string> scene, int min, int max, std::optional<std::string> exceptions) {
  DictTypes::OnLevelManifest row;
  row.scene_name = std::move(scene);
  row.main_scenario_min = min;
  row.main_scenario_max = max;
  row.main_scenario_exceptions = std::move(exceptions);
  return row;
}

struct Case {
  const char* what;
  std::optional<std::string> scene;
  int min, max;
  std::optional<std::string> exceptions;
  int step;
  bool applies;
};

TEST(ApplicableManifest, DecidesByScenesRangeAndExceptions) {
  // The check is always asked about "Location1". The word case uses the range 0 to 0 at step 0, so
  // a parser that read "zero" as the number 0 would wrongly exclude the row.
  const Case cases[] = {
      {"inside the range, no exceptions", "Location1", 1, 5, "0", 3, true},
      {"at the lower bound", "Location1", 1, 5, "0", 1, true},
      {"at the upper bound", "Location1", 1, 5, "0", 5, true},
      {"below the range", "Location1", 1, 5, "0", 0, false},
      {"above the range", "Location1", 1, 5, "0", 6, false},
      {"another scene", "Base", 0, 100, "0", 3, false},
      {"scene names are case-sensitive", "location1", 0, 100, "0", 3, false},
      {"no scene name", std::nullopt, 0, 100, "0", 3, false},
      {"the step is an exception", "Location1", 0, 100, "[2, 3]", 3, false},
      {"another step is an exception", "Location1", 0, 100, "[2, 4]", 3, true},
      {"an exception written as a float", "Location1", 0, 100, "[3.0]", 3, false},
      {"an exception written as a text", "Location1", 0, 100, "[\"3\"]", 3, false},
      {"a fractional exception is not the step", "Location1", 0, 100, "[3.5]", 3, true},
      {"an empty list excludes nothing", "Location1", 0, 100, "[]", 3, true},
      {"absent exceptions exclude nothing", "Location1", 0, 100, std::nullopt, 3, true},
      {"exceptions that hold no list exclude nothing", "Location1", 0, 100, "3", 3, true},
      {"malformed exceptions exclude nothing", "Location1", 0, 100, "[3,", 3, true},
      {"a word in the list is no step", "Location1", 0, 0, "[\"zero\"]", 0, true},
      {"an inverted range holds nothing", "Location1", 5, 1, "0", 3, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsApplicableManifestRow(Row(c.scene, c.min, c.max, c.exceptions), "Location1", c.step), c.applies)
        << c.what;
}

TEST(ApplicableManifest, ActiveSceneRowsComeInTableOrderAtTheStoredStep) {
  game_test::GameWorld world;
  // The ids go in as 7, 3, 9, 4, so a result in insertion order would not pass as id order.
  world.EditDictionary(
      "DELETE FROM OnLevelManifest;"
      "INSERT INTO OnLevelManifest (id, scene_name, main_scenario_min, main_scenario_max, main_scenario_exceptions,"
      " OnLevelItems, OnLevelZones, OnLevelEvents, EnemiesRoutes, FriendlyRoutes, StartZone, OnLevelAnimals) VALUES"
      " (7, 'Forest', 0, 10, '0', '0', '0', '0', '0', '0', '', '0'),"
      " (3, 'Forest', 2, 2, '0', '0', '0', '0', '0', '0', '', '0'),"
      " (9, 'Forest', 0, 10, '[2]', '0', '0', '0', '0', '0', '', '0'),"
      " (4, 'Base', 0, 10, '0', '0', '0', '0', '0', '0', '', '0');");
  world.Boot();
  world.engine.sceneList().SetActiveScene(world.engine.sceneList().Add("Forest"));
  G::O->Metrics->SetVariable("main_scenario_id", 2);

  std::vector<int> ids;
  for (const auto& row : ActiveSceneManifestRows()) ids.push_back(row->id);
  EXPECT_EQ(ids, (std::vector<int>{3, 7}));  // table order is id order; row 9 excepts step 2

  // At step 5 row 3 drops out, as it covers 2 to 2 only, and row 9 returns because its exception
  // names step 2. Row 4 belongs to another scene at both steps.
  G::O->Metrics->SetVariable("main_scenario_id", 5);
  ids.clear();
  for (const auto& row : ActiveSceneManifestRows()) ids.push_back(row->id);
  EXPECT_EQ(ids, (std::vector<int>{7, 9}));
}

// The stored step is cut towards zero, as the story director reads it, and saturates.
TEST(ApplicableManifest, TheStoredStepIsCutTowardsZero) {
  game_test::GameWorld world;
  world.Boot();
  // -2.7 giving -2 tells cutting from flooring, and 2.7 giving 2 tells it from rounding.
  // 2147483648.0 is one above INT_MAX; converting such a double straight to int is undefined in
  // C++, so the limit has to be applied before the conversion.
  const std::pair<double, int> cases[] = {{2.0, 2},   {2.5, 2},         {2.7, 2},         {-2.7, -2},
                                          {1e12, INT_MAX}, {-1e12, INT_MIN}, {2147483648.0, INT_MAX}};
  for (const auto& [stored, step] : cases) {
    G::O->Metrics->SetVariable("main_scenario_id", stored);
    EXPECT_EQ(CurrentMainScenarioId(*G::O->Metrics), step) << stored;
  }
}

}  // namespace
