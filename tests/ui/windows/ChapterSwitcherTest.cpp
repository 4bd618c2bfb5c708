// The chapter screen as scene exits use it: refusal without energy, the chapter shown first when
// one opens at the current main-story step in the target scene, else the switch at once; a
// switch costs one energy point.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/canvas/TextMesh.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/Log.hpp"
#include "engine/device/Device.hpp"
#include "foundation/global/Settings.hpp"
#include "ui/windows/ChapterCountdown.hpp"
#include "foundation/scenes/SceneLoader.hpp"
#include "tests/support/player/PlayerWorld.hpp"
#include "ui/UiTypes.hpp"
#include "ui/windows/ChapterSwitcher.hpp"
#include "ui/windows/WindowProcessor.hpp"

namespace {

constexpr std::int64_t kLastDate = 4102444800;

// A scene's chapter window under "Windows", on a world with the player state and a loader.
class ChapterWorld {
 public:
  player_test::PlayerWorld w;
  SceneLoader* loader = nullptr;
  ChapterSwitcher* screen = nullptr;
  engine::GameObject *block1 = nullptr, *block2 = nullptr, *social = nullptr, *back = nullptr;
  engine::TextMesh *chapterLabel = nullptr, *chapterTitle = nullptr, *timer = nullptr;

  ChapterWorld() {
    RegisterUiTypes(w.world.engine.types());
    for (const char* s : {"LoadingScene", "Location1", "Base", "SampleScene"})
      w.world.WriteScene(s, R"({"objects": []})");
    // Two rows of one step and scene (the later one counts), and the table's last row.
    w.world.EditDictionary(
        "DELETE FROM Chapters_list;"
        "INSERT INTO Chapters_list (id, main_scenario_id, next_scene_name, pic, chapter_id, chapter_text_id, date) VALUES"
        " (1, 1, 'Location1', '', 1, 1, 0), (2, 1, 'Location1', '', 2, 2, 0), (3, 2, 'Location1', '', 3, 3, 4102444800);");
    w.Boot();
    w.Start();
    loader = w.world.globals->AddComponent<SceneLoader>();
    G::O->SceneLoader = loader;
    engine::Engine& e = w.world.engine;
    auto* windows = e.CreateObject("Windows");
    auto* router = windows->AddComponent<WindowProcessor>();
    auto* chapter = e.CreateObject("ChapterWindow", windows);
    chapter->SetActive(false);
    router->chapterWindow = chapter;
    screen = chapter->AddComponent<ChapterSwitcher>();
    auto child = [&](const char* name) { return e.CreateObject(name, chapter); };
    block1 = child("ChapterBlock1");
    block2 = child("ChapterBlock2");
    social = child("SocialBlock");
    back = child("BackButton");
    screen->chapterBlock1 = block1;
    screen->chapterBlock2 = block2;
    screen->socialBlock = social;
    screen->backButton = back;
    // Found by name anywhere in the scene, shown: here beside the blocks.
    chapterLabel = child("ChapterLabel")->AddComponent<engine::TextMesh>();
    chapterTitle = child("ChapterTitle")->AddComponent<engine::TextMesh>();
    timer = e.CreateObject("EndTimer", block2)->AddComponent<engine::TextMesh>();
    screen->endTimer = &timer->gameObject();
  }
  void Energy(int value) { w.player->energy = value; }
  void Step(int main) { w.Progress().SetVariable("main_scenario_id", main); }
  bool Shown() const { return screen->gameObject().activeSelf(); }
  std::string Loading() const { return loader->busy() ? loader->nextSceneName : ""; }
};

class ChapterSwitcherTest : public ::testing::Test, public ChapterWorld {};

TEST(ChapterSwitcherTableTest, GotoSceneTable) {
  struct Case {
    const char* name;
    int energy, step;
    std::string scene;
    bool refused, shown;
    std::string loads;  // at once
    int energyAfter;
  };
  const std::vector<Case> cases{
      {"no energy, an ordinary scene", 0, 1, "Location1", true, false, "", 0},
      {"no energy, SampleScene, free", 0, 1, "SampleScene", false, false, "SampleScene", 0},
      {"a chapter opens", 5, 1, "Location1", false, true, "", 5},
      {"the last chapter opens", 5, 2, "Location1", false, true, "", 5},
      {"no chapter at this step", 5, 3, "Location1", false, false, "Location1", 4},
      {"no chapter in that scene", 1, 1, "Base", false, false, "Base", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ChapterWorld one;
    one.Energy(c.energy);
    one.Step(c.step);
    engine::LogCapture log;
    one.screen->gotoScene(c.scene);
    EXPECT_EQ(log.Count("NO ENERGY!"), c.refused ? 1u : 0u);
    EXPECT_EQ(log.Count("gotoScene"), c.refused ? 0u : 1u);
    EXPECT_EQ(one.screen->targetScene, c.refused ? "" : c.scene);
    EXPECT_EQ(one.Shown(), c.shown);
    EXPECT_EQ(one.Loading(), c.loads);
    EXPECT_EQ(one.w.player->energy, c.energyAfter);
  }
}

TEST_F(ChapterSwitcherTest, TheLogLinesAreExact) {
  Energy(0);
  engine::LogCapture log;
  screen->gotoScene("Location1");
  Energy(3);
  Step(3);
  screen->gotoScene("Location1");
  std::vector<std::string> lines;
  for (const auto& e : log.entries())
    if (e.text == "NO ENERGY!" || e.text == "gotoScene") lines.push_back(e.text);
  EXPECT_EQ(lines, (std::vector<std::string>{"NO ENERGY!", "gotoScene"}));
}

TEST_F(ChapterSwitcherTest, AShownChapterSwitchesOnGoOnAndCostsOnePoint) {
  Energy(5);
  Step(1);
  screen->gotoScene("Location1");
  EXPECT_EQ(screen->chapterNumber, 2);  // the later matching row
  EXPECT_TRUE(block1->activeSelf());
  EXPECT_FALSE(block2->activeSelf());
  EXPECT_FALSE(social->activeSelf());
  EXPECT_FALSE(back->activeSelf());
  EXPECT_EQ(Loading(), "");
  screen->sceneTransfer();
  EXPECT_EQ(w.player->energy, 4);
  EXPECT_EQ(Loading(), "Location1");
}

TEST_F(ChapterSwitcherTest, TheTablesLastRowShowsTheLastChapterBlocksAndItsDate) {
  Energy(5);
  Step(2);
  screen->gotoScene("Location1");
  EXPECT_EQ(screen->chapterNumber, 3);
  EXPECT_EQ(screen->endTime, kLastDate);
  EXPECT_FALSE(block1->activeSelf());
  EXPECT_TRUE(block2->activeSelf());
  EXPECT_TRUE(social->activeSelf());
  EXPECT_TRUE(back->activeSelf());
}

TEST_F(ChapterSwitcherTest, GoOnWithoutATargetDoesNothing) {
  Energy(5);
  screen->sceneTransfer();
  EXPECT_EQ(Loading(), "");
  EXPECT_EQ(w.player->energy, 5);
}

// A switch the loader would drop keeps the point: one is running, or the scene does not exist.
TEST_F(ChapterSwitcherTest, ASwitchTheLoaderWouldDropSpendsNoEnergy) {
  Energy(5);
  Step(3);
  screen->gotoScene("Base");
  ASSERT_EQ(Loading(), "Base");
  ASSERT_EQ(w.player->energy, 4);
  engine::LogCapture log;
  screen->gotoScene("Location1");
  EXPECT_EQ(w.player->energy, 4);
  EXPECT_EQ(Loading(), "Base");
  EXPECT_TRUE(log.Contains("a scene switch is running"));
}

TEST_F(ChapterSwitcherTest, ASwitchToAMissingSceneSpendsNoEnergy) {
  Energy(5);
  Step(3);
  screen->gotoScene("NoSuchScene");
  EXPECT_EQ(w.player->energy, 5);
  EXPECT_EQ(Loading(), "");
}

}  // namespace

namespace {

// Scene exits reach this screen through the router's "Windows" object.
TEST_F(ChapterSwitcherTest, ExitsFindTheRoutersChapterScreen) {
  EXPECT_EQ(FindChapterScreen(w.world.engine), static_cast<IChapterScreen*>(screen));
}

}  // namespace

namespace {

TEST(ChapterCountdownTest, CountdownTable) {
  const ChapterCountdown::Words words{"d", "h", "min"};
  constexpr std::int64_t now = 1'800'000'000, day = 86400, hour = 3600, minute = 60;
  const struct {
    std::int64_t left;
    const char* text;
  } cases[] = {
      {2 * day + 3 * hour + 59, "2 d 3 h"},  // 59 s are no minute
      {2 * day + 3 * hour + 5 * minute, "2 d 3 h 5 min"},
      {3 * hour + 2 * minute, " 3 h 2 min"},  // without days the text begins with a space
      {5 * minute, " 5 min"},
      {day, " 24 h"},  // exactly a day is not more than one
      {60, ""},                                    // a minute is not more than a minute
      {59, ""},
      {0, ""},
      {-5 * day, ""},  // the past
      {day + 1, "1 d"},
      {hour + 1, " 1 h"},
  };
  for (const auto& c : cases) EXPECT_EQ(ChapterCountdown::Text(now + c.left, now, words), c.text) << c.left;
  // 64-bit dates far apart saturate instead of overflowing.
  EXPECT_EQ(ChapterCountdown::Text(INT64_MAX, INT64_MIN, words).substr(0, 6), "106751");
  EXPECT_EQ(ChapterCountdown::Text(INT64_MIN, INT64_MAX, words), "");
}

// Shown, the screen names its chapter: "ChapterLabel" and "ChapterTitle" anywhere in the scene.
TEST_F(ChapterSwitcherTest, TheShownChapterGetsItsNumberAndTitle) {
  Energy(5);
  Step(1);
  screen->gotoScene("Location1");
  EXPECT_EQ(chapterLabel->text, "Chapter 2");
  EXPECT_EQ(chapterTitle->text, "The street");
  EXPECT_EQ(timer->text, "");
}

// Chapter 3 has no text row.
TEST_F(ChapterSwitcherTest, AMissingTitleRowIsLoggedAndLeftEmpty) {
  Energy(5);
  Step(2);
  chapterTitle->text = "old";
  engine::LogCapture log;
  screen->gotoScene("Location1");
  EXPECT_EQ(log.Count("ChapterSwitcher: no Chapters text 3, title left empty"), 1u);
  EXPECT_EQ(chapterTitle->text, "");
  EXPECT_EQ(chapterLabel->text, "Chapter 3");
}

// The last chapter: the countdown to its date from the wall clock, in the day, hour and minute words.
TEST_F(ChapterSwitcherTest, TheLastChapterCountsDownToItsDate) {
  w.world.clock->SetNow(kLastDate - (2 * 86400 + 3 * 3600 + 59));
  Energy(5);
  Step(2);
  screen->gotoScene("Location1");
  EXPECT_EQ(timer->text, "2 d 3 h");
  w.world.clock->SetNow(kLastDate + 10);  // the date has passed
  screen->gotoScene("Location1");
  EXPECT_EQ(timer->text, "");
}

TEST_F(ChapterSwitcherTest, TheSocialPageByLanguage) {
  G::O->Settings->socialUrlVK = "https://vk.example/valdra";
  G::O->Settings->socialUrlFB = "https://fb.example/valdra";
  engine::Device::Reset();
  screen->lang = "ru";
  screen->goSocial();
  screen->lang = "en";
  screen->goSocial();
  EXPECT_EQ(engine::Device::openedUrls(), (std::vector<std::string>{"https://vk.example/valdra", "https://fb.example/valdra"}));
  G::O->Settings->socialUrlFB.clear();
  engine::LogCapture log;
  screen->goSocial();
  EXPECT_EQ(log.Count("no social page address set for lang 'en'"), 1u);
  EXPECT_EQ(engine::Device::openedUrls().size(), 2u);
}

}  // namespace
