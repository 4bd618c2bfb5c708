// The bundled content boots: "Globals" wakes its services, waits 2 s and switches to the first
// game scene behind the loading screen; the progress store is created in the user data folder.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/GameTypes.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/nav/NavSystem.hpp"
#include "engine/scene/SceneManager.hpp"
#include "foundation/data/DataManager.hpp"
#include "foundation/data/records/Metrics.hpp"
#include "foundation/data/records/ProgressVariables.hpp"
#include "foundation/global/Global.hpp"
#include "tests/support/engine/TempDir.hpp"

namespace {

class BootTest : public ::testing::Test {
 protected:
  engine::test::TempDir dataDir;
  engine::ScopedClock clock{std::make_shared<engine::FakeClock>(1'800'000'000, 3 * 3600)};
  void SetUp() override { setenv("VALDRA_DATA_DIR", dataDir.path().c_str(), 1); }
  void TearDown() override { unsetenv("VALDRA_DATA_DIR"); }
};

TEST_F(BootTest, GlobalsSwitchesToTheFirstSceneAfterTwoSeconds) {
  engine::LogCapture log;
  engine::Engine e;
  RegisterGameTypes(e.types());
  e.scenes().LoadScene("Globals");
  ASSERT_NE(G::O, nullptr);
  EXPECT_FALSE(log.Contains("[error]"));
  for (const auto& entry : log.entries()) EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.text;

  int frames = 0;
  while (frames < 600 && !(e.scenes().activeScene() && e.scenes().activeScene()->name() == "Base")) {
    e.Tick(1.0f / 60.0f);
    ++frames;
  }
  ASSERT_EQ(e.scenes().activeScene()->name(), "Base");
  EXPECT_EQ(engine::NavSystem::Of(e).buildsAtLoad(), 0);  // its baked navmesh, built by the content build
  EXPECT_GE(e.time().time, 2.0);
  EXPECT_EQ(e.scenes().GetSceneByName("Globals"), nullptr);  // unloaded by the first switch
  EXPECT_NE(e.Find("Global"), nullptr);                      // but its services live on
  auto opened = G::O->Metrics->GetTableData<MetricsTypes::SceneOpeningNumber>();
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[1]->scene_name, "Base");
  for (const auto& v : kProgressVariables) EXPECT_NO_THROW(G::O->Metrics->GetVariable(std::string(v.name))) << v.name;
  for (int i = 0; i < 120; ++i) e.Tick(1.0f / 60.0f);
  EXPECT_EQ(e.scenes().GetSceneByName("LoadingScene"), nullptr);
  for (const auto& entry : log.entries()) EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.text;
}

}  // namespace
