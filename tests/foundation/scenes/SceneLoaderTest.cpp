#include <gtest/gtest.h>

#include <climits>

#include "engine/core/Log.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "foundation/data/records/Metrics.hpp"
#include "foundation/scenes/SceneLoader.hpp"
#include "foundation/scenes/WindowRouter.hpp"
#include "tests/support/foundation/GameWorld.hpp"

namespace {

using MetricsTypes::DailyRewards;
using MetricsTypes::SceneOpeningNumber;
using MetricsTypes::SpecialOfferLog;

// Records what the loader asked of the scene's window router.
class FakeRouter : public engine::Behaviour, public IWindowRouter {
 public:
  static inline int daily = 0;
  static inline std::vector<std::pair<int, std::int64_t>> offers;  // id, time left
  void showDailyRewardWindow() override { ++daily; }
  static inline std::vector<int> items;  // the three ids of the last offer
  void ShowSpecialWindow(int a, int b, int c, std::int64_t left, double, double, int id) override {
    offers.push_back({id, left});
    items = {a, b, c};
  }
  void ShowLevelUpWindow() override {}
  bool CheckOpened() override { return false; }
};

class SceneLoaderTest : public ::testing::Test {
 protected:
  game_test::GameWorld world;
  SceneLoader* loader = nullptr;
  std::vector<std::pair<std::string, float>> progress;

  void SetUp() override {
    FakeRouter::daily = 0;
    FakeRouter::offers.clear();
    world.engine.types().Register<FakeRouter>("FakeRouter");
    world.WriteScene("LoadingScene", R"({"objects": [{"name": "Content"}]})");
    for (const char* s : {"Base", "Forest", "Market"})
      world.WriteScene(s, std::string(R"({"objects": [{"name": "Windows", "components": [{"type": "FakeRouter"}]}, {"name": ")") + s + R"(Root"}]})");
    world.WriteScene("Bare", R"({"objects": [{"name": "BareRoot"}]})");
    world.EditDictionary(
        "DELETE FROM Special_offers;"
        "INSERT INTO Special_offers (id, type, items, old_price, new_price, scene_name, transfer_number) VALUES"
        " (1, 1, '[1, 9, 21]', '4.99', '1.99', 'Base', 1),"
        " (2, 1, '[9]', '2', '1', 'Base', 1),"
        " (3, 1, '[9]', '2', '1', 'Forest', 0),"
        " (4, 1, '{\"a\": 21, \"b\": 1, \"c\": 9, \"d\": 5}', '2', '1', 'Market', 1);");
    world.Boot([&](engine::GameObject& go, Global& g) {
      loader = go.AddComponent<SceneLoader>();
      loader->delayBeforHideLoadingScene = 1.0f;
      g.SceneLoader = loader;
    });
    loader->AddProgressListener(loader, this, [this](const std::string& n, float p) { progress.push_back({n, p}); });
  }

  // Runs a whole switch: the loader is free again afterwards.
  void Switch(const std::string& scene) {
    loader->Load(scene);
    for (int i = 0; i < 40 && loader->busy(); ++i) world.Frames(1);
    ASSERT_FALSE(loader->busy());
  }
  int Openings(const std::string& scene) {
    auto row = G::O->Metrics->Find<SceneOpeningNumber>([&](const SceneOpeningNumber& r) { return r.scene_name == scene; });
    return row ? row->openings : 0;
  }
};

TEST_F(SceneLoaderTest, FirstSwitchCountsSeedsSlotsShowsOfferAndSkipsDailyWindow) {
  engine::LogCapture log;
  Switch("Base");
  EXPECT_EQ(world.engine.scenes().activeScene()->name(), "Base");
  EXPECT_EQ(world.engine.scenes().GetSceneByName("LoadingScene"), nullptr);
  EXPECT_EQ(Openings("first_run"), 1);
  EXPECT_EQ(Openings("Base"), 1);
  EXPECT_EQ(G::O->Metrics->GetTableData<DailyRewards>().size(), 3u);
  EXPECT_EQ(FakeRouter::daily, 0);
  ASSERT_EQ(FakeRouter::offers.size(), 1u);  // only the first qualifying offer
  EXPECT_EQ(FakeRouter::offers[0], (std::pair<int, std::int64_t>{1, 24 * 3600}));
  EXPECT_EQ(G::O->Metrics->GetTableData<SpecialOfferLog>().size(), 1u);  // the second's row is not made
  // Each distinct progress once, then 1.0 after activation.
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.back(), (std::pair<std::string, float>{"Base", 1.0f}));
  for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_NE(progress[i].second, progress[i - 1].second);
  for (const char* line : {"Loading started", "IEnumerator 1", "IEnumerator 6", "Coroutine Loading progress: 0.9, scene: Base",
                           "OnSceneLoaded Loading progress: 1", "Loading completed"})
    EXPECT_TRUE(log.Contains(line)) << line;
}

TEST_F(SceneLoaderTest, RequestsWhileBusyAreIgnoredAndMissingScenesRefusedWithTheLoaderFree) {
  loader->Load("Base");
  loader->Load("Forest");
  world.Frames(1);
  loader->Load("Forest");
  for (int i = 0; i < 40 && loader->busy(); ++i) world.Frames(1);
  EXPECT_EQ(world.engine.scenes().activeScene()->name(), "Base");
  EXPECT_EQ(Openings("Forest"), 0);

  engine::LogCapture log;
  loader->Load("Nowhere");
  EXPECT_FALSE(loader->busy());
  EXPECT_TRUE(log.Contains("Scene 'Nowhere' does not exist"));
  EXPECT_EQ(world.engine.scenes().activeScene()->name(), "Base");
  Switch("Forest");
  EXPECT_EQ(Openings("Forest"), 1);
  auto markers = G::O->Metrics->FindAll<SceneOpeningNumber>([](const SceneOpeningNumber& r) { return r.scene_name == "first_run"; });
  EXPECT_EQ(markers.size(), 2u);  // each new scene name adds one
  EXPECT_EQ(world.engine.Find("BaseRoot"), nullptr);  // the previous scene is gone
}

TEST_F(SceneLoaderTest, RestartIntoTheSameSceneKeepsTheNewCopy) {
  Switch("Base");
  Switch("Base");
  EXPECT_NE(world.engine.Find("BaseRoot"), nullptr);
  EXPECT_EQ(world.engine.scenes().loadedScenes().size(), 1u);
  EXPECT_EQ(Openings("Base"), 2);
}

// The opening counter stays at INT_MAX instead of overflowing.
TEST_F(SceneLoaderTest, OpeningCounterSaturates) {
  Switch("Bare");
  auto row = std::make_shared<SceneOpeningNumber>(
      *G::O->Metrics->Find<SceneOpeningNumber>([](const SceneOpeningNumber& r) { return r.scene_name == "Bare"; }));
  row->openings = INT_MAX;
  G::O->Metrics->UpdateRowData(row);
  Switch("Bare");
  EXPECT_EQ(Openings("Bare"), INT_MAX);
}

TEST_F(SceneLoaderTest, DailyWindowFromTheSecondDayUntilASlotOfTodayIsCollected) {
  Switch("Bare");  // day one: slots seeded, no window
  world.clock->Advance(3600);
  Switch("Base");
  EXPECT_EQ(FakeRouter::daily, 0);  // still the first local day
  world.clock->Advance(24 * 3600);
  Switch("Base");
  EXPECT_EQ(FakeRouter::daily, 1);  // no slot dated today: opens
  auto slot = std::make_shared<DailyRewards>(*G::O->Metrics->GetTableData<DailyRewards>().front());
  slot->date = world.clock->NowUnix();
  slot->status = 1;
  G::O->Metrics->UpdateRowData(slot);
  Switch("Base");
  EXPECT_EQ(FakeRouter::daily, 1);
}

// The loader dates today's slots by UTC, the window by local time: at UTC+3, between local and
// UTC midnight, a slot collected late yesterday evening (local) still counts as today's for
// the loader, so no window opens until UTC's midnight.
TEST_F(SceneLoaderTest, ASceneLoadBetweenLocalAndUtcMidnightDatesSlotsByUtc) {
  constexpr std::int64_t kUtcMidnight = 20834LL * 86400;
  world.clock->SetOffset(3 * 3600);
  world.clock->SetNow(kUtcMidnight - 3 * 86400);
  Switch("Bare");  // first day of play, slots seeded
  world.clock->SetNow(kUtcMidnight - 4 * 3600);  // 23:00 local, 20:00 UTC
  auto slot = std::make_shared<DailyRewards>(*G::O->Metrics->GetTableData<DailyRewards>().front());
  slot->date = world.clock->NowUnix();
  slot->status = 1;
  G::O->Metrics->UpdateRowData(slot);
  world.clock->SetNow(kUtcMidnight - 1800);  // 02:30 local: a new local day, the same UTC day
  Switch("Base");
  EXPECT_EQ(FakeRouter::daily, 0);
  world.clock->SetNow(kUtcMidnight + 1800);
  Switch("Base");
  EXPECT_EQ(FakeRouter::daily, 1);
}

TEST_F(SceneLoaderTest, OfferOpeningRuleAndTwentyFourHours) {
  // transfer_number 0: openings divisible by 3 only.
  std::vector<int> shownAt;
  for (int k = 1; k <= 6; ++k) {
    FakeRouter::offers.clear();
    Switch("Forest");
    if (!FakeRouter::offers.empty()) shownAt.push_back(k);
  }
  EXPECT_EQ(shownAt, (std::vector<int>{3, 6}));
  world.clock->Advance(24 * 3600);
  for (int k = 7; k <= 9; ++k) Switch("Forest");
  auto log = G::O->Metrics->Find<SpecialOfferLog>([](const SpecialOfferLog& r) { return r.window_id == 3; });
  EXPECT_EQ(log->is_finished, 1);
}

// The offer's ids come as an array or as an object whose values are the ids; callers may run
// the post-load checks themselves.
TEST_F(SceneLoaderTest, OfferItemsGivenAsAnObjectAreReadByTheirValues) {
  Switch("Market");
  ASSERT_EQ(FakeRouter::offers.size(), 1u);
  EXPECT_EQ(FakeRouter::offers[0].first, 4);
  EXPECT_EQ(FakeRouter::items, (std::vector<int>{21, 1, 9}));
  FakeRouter::offers.clear();
  loader->ShowSpecialOffer();  // the same opening count: the offer is due again
  EXPECT_EQ(FakeRouter::offers.size(), 1u);
  world.clock->Advance(2 * 86400);  // a later day with no slot collected: the daily window is due
  loader->ShowDailyReward();
  EXPECT_EQ(FakeRouter::daily, 1);
}

TEST_F(SceneLoaderTest, BrokenTargetSceneTakesTheLoadingScreenDown) {
  world.WriteScene("Broken", R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
  engine::LogCapture log;
  Switch("Broken");
  EXPECT_TRUE(log.Contains("Loading 'Broken' failed"));
  EXPECT_EQ(world.engine.scenes().GetSceneByName("LoadingScene"), nullptr);
}

TEST_F(SceneLoaderTest, BrokenLoadingSceneLeavesTheLoaderFreeAndTheWorldAsItWas) {
  Switch("Base");
  world.WriteScene("LoadingScene", R"({"objects": [{"name": "Content", "components": [{"type": "Nope"}]}]})");
  engine::LogCapture log;
  loader->Load("Forest");
  world.Frames(3);
  EXPECT_FALSE(loader->busy());
  EXPECT_TRUE(log.Contains("Loading 'LoadingScene' failed"));
  EXPECT_EQ(world.engine.scenes().activeScene()->name(), "Base");
  EXPECT_NE(world.engine.Find("BaseRoot"), nullptr);
  world.WriteScene("LoadingScene", R"({"objects": [{"name": "Content"}]})");
  Switch("Forest");  // and the next switch works, with no stale handler taking "Forest" for the screen
  EXPECT_EQ(world.engine.scenes().activeScene()->name(), "Forest");
  EXPECT_EQ(world.engine.scenes().GetSceneByName("LoadingScene"), nullptr);
}

}  // namespace
