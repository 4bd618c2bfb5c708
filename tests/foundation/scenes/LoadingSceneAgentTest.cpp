/*
 * Checks how the loading screen fills its labels, keeps the incident date in the progress store
 * and follows loading progress. Build boots a game world, assembles the screen's objects, attaches
 * the agent and runs one frame so that it starts. The tests then read the label texts and the
 * stored variable, or call OnLoadingProgress directly in place of a real scene switch.
 */
#include <gtest/gtest.h>

#include "engine/canvas/CanvasGroup.hpp"
#include "engine/canvas/Image.hpp"
#include "engine/canvas/TextMesh.hpp"
#include "engine/core/Log.hpp"
#include "foundation/scenes/LoadingSceneAgent.hpp"
#include "foundation/scenes/SceneLoader.hpp"
#include "foundation/utils/UNIXTime.hpp"
#include "tests/support/foundation/GameWorld.hpp"

namespace {

// A loading screen built in code: "Content" (canvas group), the bar with "BarFill" and a label,
// the blinking item with "ItemText", three screens with "CommentText", the version and made-in labels.
class LoadingSceneAgentTest : public ::testing::Test {
 protected:
  // Held by pointer so that a test can replace the whole world. The raw pointers below refer to
  // its objects and dangle after a replacement until Build sets them again.
  std::unique_ptr<game_test::GameWorld> owned = std::make_unique<game_test::GameWorld>();
  game_test::GameWorld& W() { return *owned; }
  SceneLoader* loader = nullptr;
  engine::GameObject* content = nullptr;
  std::vector<engine::GameObject*> screens;
  LoadingSceneAgent* agent = nullptr;

  void SetUp() override { W().clock->SetNow(1'800'000'000); }

  engine::TextMesh* Label(engine::GameObject* parent, const char* name) {
    auto* go = W().engine.CreateObject(name, parent);
    return go->AddComponent<engine::TextMesh>();
  }
  // `stored`: an incident text already in the progress store before the screen comes up.
  void Build(int incidentDaysAgo, std::optional<std::string> stored = std::nullopt) {
    W().Boot([&](engine::GameObject& go, Global& g) {
      loader = go.AddComponent<SceneLoader>();
      loader->delayBeforHideLoadingScene = 1.0f;
      g.SceneLoader = loader;
    });
    // Has to come after Boot, since the store is reached through the booted game, and before the
    // agent starts and reads it.
    if (stored) G::O->Metrics->SetVariable("incident_date", *stored);
    content = W().engine.CreateObject("Content");
    // The object stays inactive while it is filled, so the agent does not come up before its
    // fields and child objects are in place.
    content->SetActive(false);
    content->AddComponent<engine::CanvasGroup>();
    auto* bar = W().engine.CreateObject("LoadingBar", content);
    W().engine.CreateObject("BarFill", bar);
    Label(bar, "BarText");
    auto* item = W().engine.CreateObject("LoadingItem", content);
    item->AddComponent<engine::Image>();
    Label(item, "ItemText");
    for (int i = 0; i < 3; ++i) {
      auto* screen = W().engine.CreateObject("Screen" + std::to_string(i), content);
      Label(screen, "CommentText");
      screen->SetActive(false);
      screens.push_back(screen);
    }
    Label(content, "VersionText");
    Label(content, "MadeInText");
    agent = content->AddComponent<LoadingSceneAgent>();
    agent->incidentDaysAgo = incidentDaysAgo;
    agent->loadingBar = bar;
    agent->loadingItem = item;
    agent->screens = {screens[0], screens[1], screens[2]};
    content->SetActive(true);
    W().Frames(1);  // start
  }
  std::string Text(const char* path) { return content->Find(path)->GetComponent<engine::TextMesh>()->text; }
  std::optional<std::string> Incident() { return G::O->Metrics->GetVariable("incident_date").text; }
};

TEST_F(LoadingSceneAgentTest, FirstRunShowsScreenZeroWithTheIncidentDateAndStoresIt) {
  Build(3);
  // A positive count lies ahead: 3 gives now plus three days, which is 18 January 2027 by the
  // fixture's clock.
  Utils::UNIXTime incident(W().clock->NowUnix() + 3 * 86400);
  EXPECT_TRUE(screens[0]->activeSelf());
  EXPECT_FALSE(screens[1]->activeSelf());
  EXPECT_EQ(Incident(), incident.ToString());
  // The month names are indexed from 0 and month() counts from 1, so January takes entry 0.
  auto months = G::O->L10n->GetText("months_2", true);
  EXPECT_EQ(Text("Screen0/CommentText"), "On " + std::to_string(incident.day()) + " " +
                                             months[static_cast<std::size_t>(incident.month() - 1)] + " " +
                                             std::to_string(incident.year()) + " the city fell silent.");
  EXPECT_EQ(Text("VersionText"), "Version: 1.0.0/ru User ID:523402134");
  EXPECT_EQ(Text("MadeInText"), "Made with care");
  EXPECT_FALSE(Text("LoadingItem/ItemText").empty());
}

// Ten seconds more than two days ahead is kept; ten seconds less is replaced by now minus four
// days. No stored value equals that fresh date, so a replacement is visible. The last text names a
// day before the clock's, so it would be too old even if it parsed.
TEST_F(LoadingSceneAgentTest, StoredDateHoldsOnlyWhileTwoOrMoreDaysAheadElseRandomScreenAndFreshDate) {
  const std::int64_t now = W().clock->NowUnix();
  struct Case {
    std::optional<std::string> stored;
    std::string expected;
  } cases[] = {
      {Utils::UNIXTime(now + 3 * 86400).ToString(), Utils::UNIXTime(now + 3 * 86400).ToString()},
      {Utils::UNIXTime(now + 2 * 86400 + 10).ToString(), Utils::UNIXTime(now + 2 * 86400 + 10).ToString()},
      {Utils::UNIXTime(now + 2 * 86400 - 10).ToString(), Utils::UNIXTime(now - 4 * 86400).ToString()},
      {Utils::UNIXTime(now - 5 * 86400).ToString(), Utils::UNIXTime(now - 4 * 86400).ToString()},
      {std::string("12/25/2026 10:00 AM"), Utils::UNIXTime(now - 4 * 86400).ToString()},
  };
  Build(-4, cases[0].stored);
  EXPECT_EQ(Incident(), cases[0].expected);
  for (std::size_t i = 1; i < std::size(cases); ++i) {
    // Resetting first destroys the old world before the next is constructed; the assignment alone
    // would have both alive for a moment.
    owned.reset();  // a fresh world per case
    owned = std::make_unique<game_test::GameWorld>();
    // Build appends to this list and hands its first three entries to the agent, which would
    // otherwise be objects of the destroyed world.
    screens.clear();
    Build(-4, cases[i].stored);
    EXPECT_EQ(Incident(), cases[i].expected) << i;
  }
}

TEST_F(LoadingSceneAgentTest, TipsAdvanceWithProgressAndTheScreenFadesOnce) {
  W().EditDictionary("DELETE FROM LoaderMini;");
  W().EditTexts("DELETE FROM LoaderMini;");
  for (int i = 1; i <= 8; ++i) {
    W().EditDictionary("INSERT INTO LoaderMini (id, name, text_id) VALUES (" + std::to_string(i) + ", 't', " + std::to_string(i) + ");");
    W().EditTexts("INSERT INTO LoaderMini (id, English, Russian) VALUES (" + std::to_string(i) + ", 'tip" + std::to_string(i) + "', 'x');");
  }
  Build(3);
  ASSERT_EQ(agent->loadingItemsNames.size(), 8u);
  auto tip = [&] { return Text("LoadingItem/ItemText"); };
  // Looks the tip up in the agent's own list, so the check does not depend on the order of the
  // tips.
  auto name = [&](int i) { return agent->loadingItemsNames[static_cast<std::size_t>(i)]; };
  EXPECT_EQ(tip(), name(0));
  // The expected indexes equal the progress times 7, the last index, cut to a whole number: 0.5
  // gives 3.5 and shows 3, 0.9 gives 6.3 and shows 6, and 1.0 reaches 7.
  struct Step {
    float p;
    int shown;
  } steps[] = {{0.1f, 0}, {0.5f, 3}, {0.9f, 6}, {1.0f, 7}};
  for (const auto& s : steps) {
    agent->OnLoadingProgress("Base", s.p);
    EXPECT_EQ(tip(), name(s.shown)) << s.p;
  }
  EXPECT_EQ(Text("LoadingBar/BarText"), "ЗАГРУЗКА...100%");
  EXPECT_FLOAT_EQ(content->Find("LoadingBar/BarFill")->transform().localPosition().x, 0.0f);
  agent->OnLoadingProgress("Base", 1.0f);  // repeated: nothing new starts
  W().Frames(20);                          // 0.7 of the 1 s hide delay, and more
  EXPECT_FLOAT_EQ(content->GetComponent<engine::CanvasGroup>()->alpha, 0.0f);
}

TEST_F(LoadingSceneAgentTest, NoTipsAndNoCaptionRowShowEmptyTextsWithALogLine) {
  W().EditDictionary("DELETE FROM LoaderMini; DELETE FROM LoaderMain;");
  // Capturing starts before Build because both expected lines are written while the screen comes
  // up.
  engine::LogCapture log;
  Build(3);
  EXPECT_EQ(Text("Screen0/CommentText"), "");
  EXPECT_EQ(Text("LoadingItem/ItemText"), "");
  EXPECT_TRUE(log.Contains("no caption row 1"));
  EXPECT_TRUE(log.Contains("no tips"));
  agent->OnLoadingProgress("Base", 0.5f);  // no tips: nothing to step through
}

}  // namespace
