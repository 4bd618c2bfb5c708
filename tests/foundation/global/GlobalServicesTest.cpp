// The global object's services: "Globals" fails to load without one the built code uses, G::O
// reads null from the moment Global is dying, and a missing service is a logged error naming
// it (silent once the engine quits), never a null dereference.
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "foundation/global/Services.hpp"
#include "foundation/scenes/DailyRewardSlots.hpp"
#include "foundation/scenes/onGlobalsLoaded.hpp"
#include "tests/support/foundation/GameWorld.hpp"

namespace {

// A "Globals" whose service object has the given fields; the tree stays inactive, so a scene
// that loads wakes nothing.
std::string GlobalsWith(const std::string& fields) {
  return R"({"objects": [{"name": "Global", "active": false, "components": [
      {"type": "Settings"}, {"type": "Variables"}, {"type": "SceneLoader"}, {"type": "Global")" +
         (fields.empty() ? "" : ", " + fields) + R"(}],
    "children": [
      {"name": "Dictionary", "components": [{"type": "DataManager"}]},
      {"name": "Metrics", "components": [{"type": "DataManager"}]},
      {"name": "L10n", "components": [{"type": "LocalizationManager"}]},
      {"name": "Events", "components": [{"type": "EventsServer"}]},
      {"name": "Audio", "components": [{"type": "SimpleAudioManager"}]}]}]})";
}

const std::vector<std::pair<std::string, std::string>> kRequired{
    {"Settings", R"({"ref": "Global", "component": "Settings"})"},
    {"Variables", R"({"ref": "Global", "component": "Variables"})"},
    {"Dictionary", R"({"ref": "Global/Dictionary", "component": "DataManager"})"},
    {"Metrics", R"({"ref": "Global/Metrics", "component": "DataManager"})"},
    {"L10n", R"({"ref": "Global/L10n", "component": "LocalizationManager"})"},
    {"EventsServer", R"({"ref": "Global/Events", "component": "EventsServer"})"},
    {"SceneLoader", R"({"ref": "Global", "component": "SceneLoader"})"},
};

// The required fields, with `field` left out (missing) or set to null, and the optional ones.
std::string Fields(const std::string& field, bool asNull, bool withOptional) {
  std::string out;
  for (const auto& [name, ref] : kRequired) {
    if (name == field && !asNull) continue;
    out += (out.empty() ? "\"" : ", \"") + name + "\": " + (name == field ? "null" : ref);
  }
  if (withOptional) out += R"(, "SimpleAudioManager": {"ref": "Global/Audio", "component": "SimpleAudioManager"})";
  return out;
}

TEST(GlobalServices, GlobalsWithoutARequiredServiceFailsNamingItTable) {
  game_test::GameWorld world;
  int n = 0;
  for (const auto& [field, ref] : kRequired)
    for (bool asNull : {false, true}) {
      const std::string scene = "Globals" + std::to_string(n++);
      world.WriteScene(scene, GlobalsWith(Fields(field, asNull, true)));
      try {
        world.engine.scenes().LoadScene(scene, engine::LoadSceneMode::Additive);
        ADD_FAILURE() << field << (asNull ? " null" : " missing") << ": loaded";
      } catch (const engine::ContentError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("required field '" + field + "' of 'Global'"), std::string::npos) << what;
        EXPECT_NE(what.find(scene + ".json"), std::string::npos) << what;
      }
      EXPECT_EQ(world.engine.scenes().GetSceneByName(scene), nullptr);
    }
  // Every required one set: loads, with or without the services of later subsystems.
  for (bool withOptional : {true, false}) {
    const std::string scene = withOptional ? "Full" : "NoAudio";
    world.WriteScene(scene, GlobalsWith(Fields("", false, withOptional)));
    EXPECT_NO_THROW(world.engine.scenes().LoadScene(scene, engine::LoadSceneMode::Additive)) << scene;
  }
}

TEST(GlobalServices, GlobalReadsNullFromTheMomentItIsDying) {
  game_test::GameWorld world;
  Global& global = world.Boot();
  ASSERT_EQ(static_cast<Global*>(G::O), &global);
  ASSERT_NE(Services::Metrics(), nullptr);
  world.engine.Destroy(world.globals);  // freed at the end of the frame
  EXPECT_EQ(static_cast<Global*>(G::O), nullptr);
  EXPECT_EQ(static_cast<Global*>(Global::Objects), nullptr);
  engine::LogCapture log;
  EXPECT_EQ(Services::Metrics(), nullptr);
  EXPECT_TRUE(log.Contains("Metrics"));
  world.Frames(1);
  world.globals = nullptr;
  EXPECT_EQ(static_cast<Global*>(G::O), nullptr);
}

TEST(GlobalServices, AMissingServiceIsLoggedByNameUntilTheEngineQuits) {
  game_test::GameWorld world;
  world.Boot();  // no HTTP client
  {
    engine::LogCapture log;
    EXPECT_EQ(Services::HTTPClient(), nullptr);
    EXPECT_TRUE(log.Contains("HTTPClient"));
  }
  world.engine.Quit();
  engine::LogCapture log;
  EXPECT_EQ(Services::HTTPClient(), nullptr);
  EXPECT_NE(Services::Metrics(), nullptr);
  EXPECT_TRUE(log.entries().empty());
}

// Code that used the services directly dereferenced null here.
TEST(GlobalServices, CallersWithoutTheirServiceLogAndGoOn) {
  game_test::GameWorld world;
  {
    engine::LogCapture log;
    EXPECT_NO_THROW(DailyRewardSlots::ClearMetricsAndFill3NextRows());  // no global object at all
    EXPECT_TRUE(log.Contains("Metrics"));
  }
  onGlobalsLoaded* start = nullptr;
  world.WriteScene("Base", R"({"objects": [{"name": "BaseRoot"}]})");
  world.Boot([&](engine::GameObject& go, Global&) {  // no scene loader
    start = go.AddComponent<onGlobalsLoaded>();
    start->nextSceneIndex = onGlobalsLoaded::SceneIndex::Scene1;
    start->scenesIndexes[1] = "Base";
  });
  engine::LogCapture log;
  world.Frames(25);
  EXPECT_TRUE(log.Contains("SceneLoader"));
  EXPECT_EQ(world.engine.scenes().GetSceneByName("Base"), nullptr);
}

}  // namespace
