/*
 * Drives scene changes against small scene files written to a temporary folder, running frames
 * after each request so that the change can finish.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Engine.hpp"
#include "engine/scene/SceneManager.hpp"
#include "foundation/utils/GoToScene.hpp"

namespace {

class GoToSceneTest : public ::testing::Test {
 protected:
  std::filesystem::path root;
  engine::Engine e;
  void SetUp() override {
    char tmpl[] = "/tmp/valdra-goto-XXXXXX";
    // mkdtemp replaces the X's in place, so the template must be a writable array.
    root = mkdtemp(tmpl);
    std::filesystem::create_directories(root / "scenes");
    // Each scene holds one root object named after it, so finding "BaseRoot" tells whether Base is
    // loaded.
    for (const char* n : {"Globals", "Base", "Forest"})
      std::ofstream(root / "scenes" / (std::string(n) + ".json")) << R"({"objects": [{"name": ")" << n << R"(Root"}]})";
    e.scenes().SetContentRoot(root.string());
  }
  void TearDown() override { std::filesystem::remove_all(root); }
  void Frames(int n) { for (int i = 0; i < n; ++i) e.Tick(0.1f); }
};

TEST_F(GoToSceneTest, SwitchesActiveSceneAndUnloadsThePreviousOneButNeverGlobals) {
  e.scenes().LoadScene("Globals");
  Utils::GoToScene("Globals");
  Frames(5);
  // Going to the scene that is already loaded adds no second copy.
  EXPECT_EQ(e.scenes().loadedScenes().size(), 1u);

  Utils::GoToScene("Base");
  Frames(5);
  EXPECT_EQ(e.scenes().activeScene()->name(), "Base");
  EXPECT_NE(e.scenes().GetSceneByName("Globals"), nullptr);  // the start-up scene stays

  Utils::GoToScene("Forest");
  Frames(5);
  EXPECT_EQ(e.scenes().activeScene()->name(), "Forest");
  EXPECT_EQ(e.scenes().GetSceneByName("Base"), nullptr);
  // The unloaded scene's objects must go with it, while those of the start-up scene remain.
  EXPECT_EQ(e.Find("BaseRoot"), nullptr);
  EXPECT_NE(e.Find("GlobalsRoot"), nullptr);
}

}  // namespace
