// The layer table of the bundled content, refused tables, and scenes naming layers.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/EngineTypes.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/Paths.hpp"
#include "engine/scene/SceneManager.hpp"
#include "tests/support/engine/TempDir.hpp"

namespace engine::test {
namespace {

// LayerMask is used through static calls, so the table outlives a single test. The tests here each
// load the bundled table first instead of relying on the order they run in.
TEST(LayersTest, BundledTableNamesTheGameLayers) {
  LayerMask::Load(ContentDir() / "layers.json");
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(LayerMask::NameToLayer("Player"), 8);
  EXPECT_EQ(LayerMask::NameToLayer("ProjectilesPass"), 14);
  EXPECT_EQ(LayerMask::LayerToName(12), "isDisappearing");
  // Two different misses share one answer: 3 lies in range but has no name, 32 lies past the last
  // layer, 31.
  EXPECT_EQ(LayerMask::LayerToName(3), "");
  EXPECT_EQ(LayerMask::LayerToName(32), "");
  EXPECT_EQ(LayerMask::NameToLayer("player"), -1);  // names are exact
  EXPECT_EQ(LayerMask::NameToLayer(""), -1);
  const int enemy = LayerMask::NameToLayer("Enemy"), waypoints = LayerMask::NameToLayer("Waypoints");
  // An absent name gives -1, and shifting 1u by -1 below would be undefined, so the test stops
  // here instead of going on.
  ASSERT_GE(enemy, 0);
  ASSERT_GE(waypoints, 0);
  // A name the table doesn't know adds no bit and raises no error. With Player at 8, the expected
  // mask is Enemy's bit plus 256.
  EXPECT_EQ(LayerMask::GetMask({"Enemy", "Player", "NoSuchLayer"}), (1u << enemy) | (1u << 8));
  // The default cast layers (the projectiles' ray) leave out "Ignore Raycast", the waypoint
  // triggers and what projectiles pass: a nearest hit there would hide what lies behind it.
  const std::uint32_t defaults = LayerMask::DefaultLayers();
  EXPECT_EQ(defaults & (1u << 2), 0u);
  EXPECT_EQ(defaults & (1u << waypoints), 0u);
  EXPECT_EQ(defaults & (1u << 14), 0u);
  EXPECT_NE(defaults & (1u << enemy), 0u);
  EXPECT_NE(defaults & (1u << 8), 0u);
}

TEST(LayersTest, BadTablesFailNamingFileAndPlaceAndChangeNothingTable) {
  LayerMask::Load(ContentDir() / "layers.json");
  struct Case {
    const char* what;
    const char* text;
    std::vector<std::string> mustName;
  };
  const std::vector<Case> cases{
      {"layer 32", R"({"layers": {"0": "Default", "32": "Far"}})", {"layers.32", "0 to 31"}},
      {"not a number", R"({"layers": {"eight": "Player"}})", {"layers.eight", "0 to 31"}},
      {"repeated name", R"({"layers": {"8": "Player", "9": "Player"}})", {"given twice"}},
      {"empty name", R"({"layers": {"8": ""}})", {"layers.8", "empty"}},
      {"unknown default name", R"({"layers": {"0": "Default"}, "defaultLayers": {"except": ["Waypoint"]}})",
       {"defaultLayers.except[0]", "no layer named 'Waypoint'"}},
      {"unknown key", R"({"layers": {}, "collisions": []})", {"unknown key 'collisions'"}},
      {"not JSON", "{", {"expected a JSON object"}},
  };
  TempDir dir;
  for (const Case& c : cases) {
    const std::string file = dir.File("layers.json");
    // The temporary stream closes at the end of this statement, so the text is on disk before Load
    // opens the file. Each case overwrites the same path.
    std::ofstream(file) << c.text;
    try {
      LayerMask::Load(file);
      // Reached only when Load accepted the table. An exception of another type isn't caught below
      // and fails the test as well.
      ADD_FAILURE() << c.what << ": loaded";
    } catch (const ContentError& err) {
      const std::string message = err.what();
      EXPECT_NE(message.find(file), std::string::npos) << c.what << ": " << message;
      for (const std::string& part : c.mustName) EXPECT_NE(message.find(part), std::string::npos) << c.what << ": " << message;
    }
    // Applying entries before checking them all would show here: the "layer 32" table names only
    // Default and Far, so Player would be lost.
    EXPECT_EQ(LayerMask::NameToLayer("Player"), 8) << c.what << ": the table stays";
  }
}

TEST(LayersTest, ScenesGiveLayersByNameOrNumber) {
  LayerMask::Load(ContentDir() / "layers.json");
  Engine e;
  RegisterEngineTypes(e.types());
  // The layer text is pasted into the JSON as it stands, so the caller picks its type: with inner
  // quotes it is a name, without them a number.
  auto build = [&](const std::string& layer) {
    auto objects = nlohmann::json::parse(R"([{"name": "Wall", "layer": )" + layer + "}]");
    return e.scenes().Build(objects, "scenes/T.json", e.sceneList().EnsureActiveScene(), nullptr);
  };
  EXPECT_EQ(build(R"("isDisappearing")")[0]->layer(), 12);
  EXPECT_EQ(build("9")[0]->layer(), 9);
  struct Case {
    const char* layer;
    const char* mustSay;
  };
  // The two numbers sit just outside either end of the range, 0 to 31.
  for (const Case& c : {Case{R"("Walls")", "unknown layer 'Walls'"}, Case{"32", "layer 32 is not 0 to 31"},
                        Case{"-1", "layer -1 is not 0 to 31"}}) {
    try {
      build(c.layer);
      ADD_FAILURE() << c.layer << ": loaded";
    } catch (const ContentError& err) {
      const std::string message = err.what();
      EXPECT_NE(message.find("scenes/T.json"), std::string::npos) << message;
      EXPECT_NE(message.find(c.mustSay), std::string::npos) << message;
    }
  }
}

}  // namespace
}  // namespace engine::test
