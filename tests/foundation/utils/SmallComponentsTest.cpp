/*
 * Runs three small scene components on engine objects for a few frames and checks what each leaves
 * behind. The label filler and the rate display write to a text mesh, while the scene agent calls
 * a window router found below its object. Fields are set before the next frame runs, since the
 * components act during frames.
 */
#include <gtest/gtest.h>

#include "engine/canvas/TextMesh.hpp"
#include "engine/core/Log.hpp"
#include "foundation/l10n/Localizator.hpp"
#include "foundation/scenes/WindowRouter.hpp"
#include "foundation/utils/FPS.hpp"
#include "foundation/utils/TestSceneAgent.hpp"
#include "tests/support/foundation/GameWorld.hpp"

namespace {

// Takes the place of the game's window router and counts level-up requests; the other calls do
// nothing.
class CountingRouter : public engine::Behaviour, public IWindowRouter {
 public:
  int levelUps = 0;
  void showDailyRewardWindow() override {}
  void ShowSpecialWindow(int, int, int, std::int64_t, double, double, int) override {}
  void ShowLevelUpWindow() override { ++levelUps; }
  bool CheckOpened() override { return false; }
};

TEST(Localizator, FillsItsLabelOnceWithTheGeneralTextAndWithoutAKeyLeavesIt) {
  game_test::GameWorld world;
  world.Boot();
  world.Frames(1);  // the localization manager chooses its language
  auto* keyed = world.engine.CreateObject("Made");
  auto* label = keyed->AddComponent<engine::TextMesh>();
  keyed->AddComponent<Localizator>()->genericTextID = "made_in";
  auto* bare = world.engine.CreateObject("Bare");
  auto* bareLabel = bare->AddComponent<engine::TextMesh>();
  bareLabel->text = "as set";
  bare->AddComponent<Localizator>();
  world.Frames(1);
  EXPECT_EQ(label->text, "Made with care");
  EXPECT_EQ(bareLabel->text, "as set");
}

TEST(FPS, ShowsTheRoundedRateAndSkipsPausedFrames) {
  engine::Engine e;
  e.SetMaxFrameTime(1.0f);  // frames slower than the default bound
  auto* go = e.CreateObject("FPS");
  auto* label = go->AddComponent<engine::TextMesh>();
  go->AddComponent<FPS>()->FPSText2 = label;
  // The rate is one over the frame time: 1 / 0.4 = 2.5 shows as 2. A zero frame time has no rate,
  // so the last text stays.
  struct Case {
    float dt;
    const char* shown;
  } cases[] = {{1.0f / 60.0f, "60"}, {0.4f, "2"}, {1.0f / 2.5f, "2"}, {0.0f, "2"}};  // 2.5 rounds to even
  e.Tick(0.1f);  // start
  for (const auto& c : cases) {
    e.Tick(c.dt);
    EXPECT_EQ(label->text, c.shown) << c.dt;
  }
}

TEST(TestSceneAgent, OpensTheLevelUpWindowOfItsWindowsDescendant) {
  engine::Engine e;
  auto* root = e.CreateObject("TestScene");
  // Windows lies two levels below the agent's object, so a search of direct children alone would
  // not find it.
  auto* windows = e.CreateObject("Windows", e.CreateObject("UI", root));
  auto* router = windows->AddComponent<CountingRouter>();
  root->AddComponent<TestSceneAgent>();
  e.Tick(0.1f);
  EXPECT_EQ(router->levelUps, 1);

  engine::LogCapture log;
  // Without a router below it, the agent logs a message instead.
  e.CreateObject("Empty")->AddComponent<TestSceneAgent>();
  e.Tick(0.1f);
  EXPECT_TRUE(log.Contains("no window router"));
}

}  // namespace
